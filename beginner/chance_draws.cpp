// beginner 3 - random values
// The three random draws of PIQ: an integer, a real number and a boolean,
// each printed on the console. No window is opened.
#include <piq.h>
#include <stdio.h>

int SDL_main(int argc, char** argv)
{
    int resultat_i;
    double resultat_d;
    int resultat_b;

    resultat_i = PIQ_get_random_integer(3, 100);
    printf("Entier aléatoire entre 3 et 100 : %i\n", resultat_i);

    resultat_d = PIQ_get_random_double(3.0, 100.0);
    printf("Réel aléatoire entre 3.0 et 100.0 : %f\n", resultat_d);

    resultat_b = PIQ_get_random_boolean();
    printf("Boolean aléatoire : %i\n", resultat_b);

    return 0;
}
