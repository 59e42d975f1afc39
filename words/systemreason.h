#pragma once
// The system's reason for a failed file or stream operation, in German, for
// the end of a message such as "Die Standardausgabe kann nicht geschrieben
// werden: kein Speicherplatz". The C library's own text would stay English
// wherever no German locale is generated, which is Debian's default.

#include <string>

namespace korventa::words {

// The reason for errno's value `error`, in lower case as it follows a colon:
// "kein Speicherplatz" for ENOSPC, "keine Berechtigung" for EACCES. A value
// without a German text reads "Systemfehler" with its symbolic name
// ("Systemfehler EXDEV"), or with its number where the system knows none.
std::string systemReason(int error);

} // namespace korventa::words
