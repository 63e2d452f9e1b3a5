// The start's failure told in a dialog.
#include "qrvl/original/framework/FGStartFailure.h"

#include "norv/application/DesktopServices.h"

#include <cstddef>

namespace {

// The game's texts are among the files that may be missing, so the messages
// are kept here, in each of the game's languages, English first.
struct Message {
    // Two letters, matched against the start of the desktop's language code.
    char const* language;
    char const* text;
};
// "\1" stands for the files.
constexpr Message kFilesMissing[] = {
    {"en", "Quorvel cannot start: a file of the game is missing or damaged.\n\n\1\n\nPlease install Quorvel again."},
    {"fr",
     "Quorvel ne peut pas d\u00e9marrer\u00a0: un fichier du jeu est manquant ou endommag\u00e9.\n\n\1\n\n"
     "Veuillez r\u00e9installer Quorvel."},
    {"de",
     "Quorvel kann nicht starten: Eine Datei des Spiels fehlt oder ist besch\u00e4digt.\n\n\1\n\n"
     "Bitte installiere Quorvel neu."},
    {"it",
     "Quorvel non pu\u00f2 partire: un file del gioco manca o \u00e8 danneggiato.\n\n\1\n\n"
     "Reinstalla Quorvel."},
    {"es",
     "Quorvel no puede empezar: falta un archivo del juego o est\u00e1 da\u00f1ado.\n\n\1\n\n"
     "Vuelve a instalar Quorvel."},
};
// These texts hold no "\1" mark, so alreadyRunningText returns them as they stand.
constexpr Message kAlreadyRunning[] = {
    {"en", "Quorvel is already running. Only one copy of the game can run at a time, so this one has closed."},
    {"fr",
     "Quorvel est d\u00e9j\u00e0 ouvert. Une seule copie du jeu peut tourner \u00e0 la fois\u00a0: "
     "celle-ci s'est donc ferm\u00e9e."},
    {"de",
     "Quorvel l\u00e4uft bereits. Es kann immer nur eine Kopie des Spiels laufen, deshalb wurde diese "
     "geschlossen."},
    {"it",
     "Quorvel \u00e8 gi\u00e0 aperto. Pu\u00f2 funzionare una sola copia del gioco alla volta, quindi questa "
     "\u00e8 stata chiusa."},
    {"es",
     "Quorvel ya est\u00e1 abierto. Solo puede funcionar una copia del juego a la vez, as\u00ed que esta se "
     "ha cerrado."},
};

// Compares only the first two characters, so "fr-CA" picks the "fr" text. The first entry is the
// fallback for an unknown code, which is why English has to stay at the head of both tables.
template <size_t N> char const* InLanguage(Message const (&messages)[N], Norv::NarrowString const& languageCode)
{
    Message const* chosen = &messages[0];
    for (Message const& message : messages)
        if (languageCode.compare(0, 2, message.language) == 0)
            chosen = &message;
    return chosen->text;
}

} // namespace

Norv::NarrowString FGStartFailure::text(std::vector<Norv::NarrowString> const& paths,
                                        Norv::NarrowString const& languageCode)
{
    Norv::NarrowString files;
    // The line break goes before each path but the first, so "a" and "b" become "a\nb" with no
    // empty line at the end.
    for (Norv::NarrowString const& path : paths)
        files += (files.empty() ? "" : "\n") + path;
    Norv::NarrowString said(InLanguage(kFilesMissing, languageCode));
    // Puts the list in place of the one-character mark. Every text of kFilesMissing must therefore
    // contain "\1", or there is no position to replace at. An empty list of paths just removes the
    // mark.
    return said.replace(said.find('\1'), 1, files);
}

Norv::NarrowString FGStartFailure::alreadyRunningText(Norv::NarrowString const& languageCode)
{
    return InLanguage(kAlreadyRunning, languageCode);
}

// Asks the desktop for its language at the moment of the call and builds the whole message from
// the tables above, so no text of the game has to be loaded first.
bool FGStartFailure::tell(std::vector<Norv::NarrowString> const& paths)
{
    return Norv::DesktopServices::ShowMessage(kTitle, text(paths, Norv::DesktopServices::GetLanguageCode()));
}

bool FGStartFailure::tellAlreadyRunning()
{
    return Norv::DesktopServices::ShowMessage(kTitle, alreadyRunningText(Norv::DesktopServices::GetLanguageCode()));
}
