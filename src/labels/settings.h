#pragma once
// The label engine's part of the settings file (path from VELTA_PCP_SETTINGS, default
// "velta_pcp.ini" beside the executable), an INI file:
//
//   [labels]
//   confirmation_pause_ms=800     ; pause with the confirmation panel after each good label
//   printer_timeout_ms=10000      ; longest wait for a printer to accept a connection or bytes
//   [ports]
//   LPT1=/dev/usb/lp0             ; port names (any case) to device files
//   COM1=/dev/ttyS0

#include <QMap>
#include <QString>

namespace velta::labels {

struct LabelSettings {
    int confirmationPauseMs = 800;
    int printerTimeoutMs = 10000;
    QMap<QString, QString> portMap;  // upper-case port name -> device file
};

// Read once at first use; reloadLabelSettings reads the file again (tests, benchmarks).
LabelSettings labelSettings();
void reloadLabelSettings();

}  // namespace velta::labels
