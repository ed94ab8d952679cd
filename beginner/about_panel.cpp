// beginner 11 - library informations
// What the PIQ library says about itself: its name, its version, its licence
// and where its source code is distributed, gathered into one notice shown
// in a box. Press Escape to quit.
#include <piq.h>
#include <stdio.h>

int SDL_main(int argc, char** argv)
{
    char message[5000];
    int taille_interlinge = 9;
    PIQ_Keyboard_button touche;

    PIQ_create_window("beginner - 10 - library informations", "library informations", 640, 480);

    // The four texts belong to the library: we only read them. The licence
    // fills three places of the notice.
    snprintf(message, 5000,
             "Nom de la librairie : %s\n"
             "Version : %s\n"
             "Licence : %s\n"
             "Addresse internet où se trouve le code source de la librairie :\n"
             "    %s\n"
             "\n"
             "Cette librairie est distibuée sous le terme de la licence %s. Vous trouverez une\n"
             "copie de cette licence dans le fichier gpl.txt du répertoire courant.\n"
             "\n"
             "La licence %s garantit à l'utilisateur les droits suivants :\n"
             "    1. La liberté d'exécuter le logiciel, pour n'importe quel usage ;\n"
             "    2. La liberté d'étudier le fonctionnement d'un programme et de l'adapter \n"
             "        à ses besoins, ce qui passe par l'accès aux codes sources ;\n"
             "    3. La liberté de redistribuer des copies ;\n"
             "    4. La liberté de rendre publiques des versions modifiées pour en faire \n"
             "       bénéficier la communauté.\n"
             "\n"
             "La licence GPL impose aussi quelques devoirs. Par exemple, si vous distribuez un\n"
             " programme utilisant PIQ, vous devez le faire sous une licence compatible GPL.",
             PIQ_get_package_name(), PIQ_get_version(), PIQ_get_licence(),
             PIQ_get_web_distribution(), PIQ_get_licence(), PIQ_get_licence());

    PIQ_draw_adapted_text_box(10, 10, message, taille_interlinge, PIQ_rgba(0, 0, 0, 255),
                              PIQ_rgba(0, 255, 0, 255), PIQ_rgba(0, 0, 0, 255), PIQ_TEXT_LEFT);
    PIQ_actualise_window();

    // Other keys are read and ignored; the modifiers and the character are
    // not wanted, hence the two null addresses.
    touche = (PIQ_Keyboard_button) 0;
    while (touche != PIQ_KEYBOARD_ESCAPE) {
        PIQ_wait_keyboard(&touche, NULL, NULL);
    }

    PIQ_free_window();
    return 0;
}
