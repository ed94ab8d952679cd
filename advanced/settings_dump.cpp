// advanced 10 - XML settings reader
// Reads a text, an integer, a real and a list of names from an XML file with
// path expressions, and prints them. A missing element, or one that holds a
// value of the wrong type, is reported on standard error (exit status 1).
#include <stdio.h>
#include <stdlib.h>

#include <piq.h>

int SDL_main(int argc, char** argv)
{
    PIQ_Xml config;
    char* text;
    int annee;
    double reel;
    int nb_copains;
    int i;

    config = PIQ_load_xml("./data/configuration_files/informations.xml");
    if (config == NULL) {
        fprintf(stderr, "It was impossible to load the file %s.\n",
                "./data/configuration_files/informations.xml");
        exit(1);
    }

    // A text: the string is newly allocated, the program frees it.
    if (PIQ_get_string_value_from_xml(config, &text, "/informations/nom_programme") != 0) {
        fprintf(stderr, "Le fichier XML n'est pas valide, l'élément /informations/nom_programme est manquant.\n");
        exit(1);
    }
    printf("Titre : %s\n", text);
    free(text);

    // An integer.
    if (PIQ_get_integer_value_from_xml(config, &annee, "/informations/annee_production") != 0) {
        fprintf(stderr, "Le fichier XML n'est pas valide, l'élément /informations/annee_production est manquant ou ne contient pas d'entier.\n");
        exit(1);
    }
    printf("Annee de production : %d \n", annee);

    // A real number.
    if (PIQ_get_double_value_from_xml(config, &reel, "/informations/reel_prefere") != 0) {
        fprintf(stderr, "Le fichier XML n'est pas valide, l'élément /informations/reel_prefere est manquant ou ne contient pas de réel.\n");
        exit(1);
    }
    printf("Mon réel préféré : %f \n", reel);

    // How many elements match a filtered path, then each of them by its
    // index (counted from 1).
    printf("Mes copines sont : \n");
    nb_copains = PIQ_get_number_of_objects_from_xml(config, "/informations/amis/ami[@sexe='femme']");
    for (i = 1; i <= nb_copains; i++) {
        if (PIQ_get_string_value_from_xml(config, &text, "/informations/amis/ami[@sexe='femme'][%d]", i) != 0) {
            fprintf(stderr, "Le fichier XML n'est pas valide, l'élément /informations/amis/ami[@sexe='femme'][%d] est manquant.\n", i);
            exit(1);
        }
        printf("    - %s \n", text);
        free(text);
    }

    PIQ_free_xml(config);
    return 0;
}
