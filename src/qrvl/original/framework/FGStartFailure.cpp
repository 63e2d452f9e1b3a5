// The start's failure told in the desktop's dialog.
#include "qrvl/original/framework/FGStartFailure.h"

#include "norv/application/DesktopServices.h"

#include <cstring>

namespace {

// The game's texts are among the files that may be missing, so the message
// is kept here, in each of the game's languages; "\1" stands for the files.
struct Message {
    char const* language;
    char const* text;
};
constexpr Message kMessages[] = {
    {"en", "Quorvel cannot start: a file of the game is missing or damaged.\n\n\1\n\nPlease install Quorvel again."},
    {"fr", "Quorvel ne peut pas d\u00e9marrer\u00a0: un fichier du jeu est manquant ou endommag\u00e9.\n\n\1\n\n"
           "Veuillez r\u00e9installer Quorvel."},
    {"de", "Quorvel kann nicht starten: Eine Datei des Spiels fehlt oder ist besch\u00e4digt.\n\n\1\n\n"
           "Bitte installiere Quorvel neu."},
    {"it", "Quorvel non pu\u00f2 partire: un file del gioco manca o \u00e8 danneggiato.\n\n\1\n\n"
           "Reinstalla Quorvel."},
    {"es", "Quorvel no puede empezar: falta un archivo del juego o est\u00e1 da\u00f1ado.\n\n\1\n\n"
           "Vuelve a instalar Quorvel."},
};

} // namespace

Norv::NarrowString FGStartFailure::text(std::vector<Norv::NarrowString> const& paths,
                                        Norv::NarrowString const& languageCode)
{
    Message const* chosen = &kMessages[0];
    for (Message const& message : kMessages)
        if (languageCode.compare(0, 2, message.language) == 0)
            chosen = &message;
    Norv::NarrowString files;
    for (Norv::NarrowString const& path : paths)
        files += (files.empty() ? "" : "\n") + path;
    Norv::NarrowString said(chosen->text);
    return said.replace(said.find('\1'), 1, files);
}

bool FGStartFailure::tell(std::vector<Norv::NarrowString> const& paths)
{
    return Norv::DesktopServices::ShowMessage(kTitle, text(paths, Norv::DesktopServices::GetLanguageCode()));
}
