/*
 * Turns an error number into a German phrase by searching a fixed table, then falls back to the C
 * library's symbolic name and last to the number itself. It works on the value passed in and does
 * not read errno.
 */
#include "words/systemreason.h"

#include <cerrno>
#include <cstring>
#include <string_view>

namespace korventa::words {

namespace {

// `text` only views its characters; the table's string literals last as long as the program.
struct Reason {
    int error;
    std::string_view text;
};

// The reasons a user meets when saving, reading or piping: full or
// read-only media, missing rights, wrong paths, a reader that went away.
constexpr Reason Reasons[] = {
    {ENOSPC, "kein Speicherplatz"},
    {EDQUOT, "Speicherkontingent erschöpft"},
    {EFBIG, "Datei zu groß"},
    {EACCES, "keine Berechtigung"},
    {EPERM, "Vorgang nicht erlaubt"},
    {EROFS, "Dateisystem nur lesbar"},
    {ENOENT, "Datei oder Verzeichnis nicht gefunden"},
    {ENOTDIR, "ein Teil des Pfads ist kein Verzeichnis"},
    {EISDIR, "ist ein Verzeichnis"},
    {EEXIST, "Datei existiert bereits"},
    {ENAMETOOLONG, "Dateiname zu lang"},
    {ELOOP, "zu viele symbolische Verknüpfungen"},
    {ETXTBSY, "Datei wird gerade ausgeführt"},
    {EBUSY, "Gerät oder Ressource belegt"},
    {EMFILE, "zu viele offene Dateien"},
    {ENFILE, "zu viele offene Dateien im System"},
    {ENOMEM, "nicht genügend Arbeitsspeicher"},
    {EIO, "Ein-/Ausgabefehler"},
    {ENXIO, "Gerät nicht vorhanden"},
    {ENODEV, "Gerät nicht vorhanden"},
    {EPIPE, "der Empfänger hat die Verbindung geschlossen"},
    {ECONNRESET, "Verbindung zurückgesetzt"},
    {EBADF, "ungültiger Dateideskriptor"},
    {EINVAL, "ungültiges Argument"},
    {ETIMEDOUT, "Zeitüberschreitung"},
    {EINTR, "unterbrochen"},
};

} // namespace

std::string systemReason(int error)
{
    for (const Reason& reason : Reasons)
        if (reason.error == error)
            return std::string(reason.text);
    // This GNU function gives the untranslated symbol whatever the locale, but null for an unknown
    // number. A std::string must not be built from null, hence the test below: -1 gives
    // "Systemfehler -1".
    const char* name = strerrorname_np(error);
    return "Systemfehler " + (name ? std::string(name) : std::to_string(error));
}

} // namespace korventa::words
