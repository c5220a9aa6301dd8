#pragma once
// The session's permissions on the current program, as the ERP's session package answers
// them (1 = forbidden), and the message texts of the form templates.

#include <QString>

namespace velta::forms {

struct Permissions {
    bool noInsert = false;
    bool noUpdate = false;
    bool noDelete = false;
};

// One temporary query on Data_Base; errors go on to the caller.
Permissions readPermissions();

// A message text by key in the active language; `portuguese` when no translation
// holds the key.
QString messageText(const char* context, const char* key, const char* portuguese);

}  // namespace velta::forms
