// advanced 12 - path queries
// Prints the current, temporary and home directories, tests a relative path
// (exists? a file? a directory? absolute or relative?), builds an absolute
// path from it and splits that path at its last separator.
#include <stdio.h>
#include <stdlib.h>

#include <piq.h>

int SDL_main(int argc, char** argv)
{
    const char* current_directory;
    const char* temporary_directory;
    const char* home_directory;
    const char* path = "./data/images/./creature.png";
    char* build_path;
    char* basename;
    char* dirname;

    printf("\n");

    // These three texts belong to the library: they are never freed. A
    // text the library cannot give (null) is not printed.
    current_directory = PIQ_get_current_directory();
    if (current_directory != NULL)
        printf("Répertoire courant : %s \n", current_directory);
    temporary_directory = PIQ_get_temporary_directory();
    if (temporary_directory != NULL)
        printf("Répertoire temporaire : %s\n", temporary_directory);
    home_directory = PIQ_get_home_directory();
    if (home_directory != NULL)
        printf("Répertoire personnel : %s\n", home_directory);

    // Tests on the relative path.
    if (PIQ_path_exists(path))
        printf("Le chemin %s existe.\n", path);
    else
        printf("Le chemin %s n'existe pas.i\n", path);
    if (PIQ_path_is_a_file(path))
        printf("%s est un fichier.\n", path);
    else
        printf("%s n'est pas un fichier.\n", path);
    if (PIQ_path_is_a_directory(path))
        printf("%s est un répertoire.\n", path);
    else
        printf("%s n'est pas un repertoire.\n", path);
    if (PIQ_path_is_absolute(path))
        printf("%s  est un chemin absolu.\n", path);
    else
        printf("%s est un chemin relatif.\n", path);

    // An absolute path: the current directory joined with the relative
    // path (the list of parts ends with NULL). It is newly allocated.
    build_path = PIQ_build_path(current_directory, path, NULL);
    if (build_path != NULL) {
        if (PIQ_path_is_relative(build_path))
            printf("%s est un chemin relatif.\n", build_path);
        else
            printf("%s est un chemin absolu.\n", build_path);
    }

    // What comes after and before the last "/", newly allocated too.
    basename = PIQ_get_base_name(build_path);
    dirname = PIQ_get_directory_name(build_path);
    printf("Dans la chemin précédent,\n");
    if (basename != NULL)
        printf("La chaîne de texte se trouvant après le dernier séparateur / est : %s\n", basename);
    if (dirname != NULL)
        printf("La chaîne de texte s'étendant jusqu'au dernier séparateur / est : %s\n", dirname);
    printf("\n");

    free(build_path);
    free(basename);
    free(dirname);
    return 0;
}
