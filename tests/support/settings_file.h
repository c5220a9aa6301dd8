#pragma once
// The settings file of one test: written into a folder of its own and named by
// VELTA_PCP_SETTINGS for as long as the object lives (the previous value comes back after it,
// also when the test ends early); the shared settings are read again at both ends.

#include "frame/settings.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace velta::test {

class SettingsFile {
  public:
    explicit SettingsFile(const QByteArray& text) {
        if (const char* before = std::getenv("VELTA_PCP_SETTINGS")) {
            previous_ = before;
        }
        QFile f(dir_.filePath(QStringLiteral("velta_pcp.ini")));
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
            throw std::runtime_error("the test's settings file could not be written");
        }
        f.close();
        ::setenv("VELTA_PCP_SETTINGS", f.fileName().toLocal8Bit().constData(), 1);
        velta::frame::Settings::reload();
    }
    ~SettingsFile() {
        if (previous_) {
            ::setenv("VELTA_PCP_SETTINGS", previous_->c_str(), 1);
        } else {
            ::unsetenv("VELTA_PCP_SETTINGS");
        }
        velta::frame::Settings::reload();
    }
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

  private:
    QTemporaryDir dir_;
    std::optional<std::string> previous_;
};

}  // namespace velta::test
