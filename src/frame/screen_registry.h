#pragma once
// How the layers above the frame join the library without the frame knowing them: the composition
// root (src/root/exports.cpp) registers each layer's screens and each layer's part in the library's life
// (objects made at start-up, work stopped and objects released at LibExit). The frame only looks
// them up by id.

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QWidget;

namespace velta::frame {

// A screen that a layer above the frame offers; the composition root registers it.
// args: named values the opener passes, e.g. {"ID_LINHA_PRODUCAO", 12}.
// A factory may return null when it has nothing to show (the caller then shows nothing).
using ScreenFactory = std::function<std::unique_ptr<QWidget>(QWidget* parent, const QVariantMap& args)>;
// Registers (or replaces) the screen of that id; a null factory removes it.
void registerScreen(const QString& id, ScreenFactory factory);
bool screenRegistered(const QString& id);
// The registered screen, or null after telling the user (dialog service) it is not available yet.
std::unique_ptr<QWidget> createScreen(const QString& id, QWidget* parent, const QVariantMap& args = {});

// A layer's part in the library's life. start: at start-up, before the error dialog and the data
// module, in the order of registration. stop: first thing at LibExit, while the open screens still
// serve the work it ends (threads). release: at LibExit after the screens closed, in reverse order.
// Any of the three may be empty.
struct LibraryPart {
    std::function<void()> start;
    std::function<void()> stop;
    std::function<void()> release;
};
// Registers (or replaces) the part of that id.
void registerPart(const QString& id, LibraryPart part);

// The library's life runs the registered parts (library.cpp).
void startParts();
void stopParts();
void releaseParts();

}  // namespace velta::frame
