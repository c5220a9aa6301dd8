#pragma once
// "PORT.INI": the workstation's default printer port for the pre-label screens.

#include <QString>

namespace velta::prelabels {

// The file the pre-label screen reads from the process's current directory.
inline constexpr const char* kPortIniFile = "PORT.INI";

// Port proposed by a "PORT.INI" first line: the characters from the eighth on, trimmed
// ("PORTA= LPT2" gives "LPT2"); a line shorter than eight characters gives an empty port.
QString portFromIniLine(const QString& firstLine);

// Reads the first line of the file at path and returns its port. An absent file sets *exists
// false and gives an empty port; a file that exists but cannot be read throws
// std::runtime_error naming the file and the system's reason.
QString readPortIni(const QString& path, bool* exists = nullptr);

}  // namespace velta::prelabels
