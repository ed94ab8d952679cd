// advanced 5 - playlist
// Holds the place of a playlist example: the library has no playlists yet,
// and the program only says so on standard output.
#include <stdio.h>

#include <piq.h>

int SDL_main(int argc, char** argv)
{
    printf("Les playlists ne sont pas encore implémentées dans la librairie PIQ.\n");
    return 0;
}
