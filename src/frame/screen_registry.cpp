/*
 * Keeps two process-wide lists: screen factories found by id, and the start, stop and release
 * callbacks of the library's parts. A request for a screen hands the parent and the arguments to
 * its factory unchanged; an unknown id ends in a message to the user and a null result. Parts
 * start and stop in registration order and are released backwards.
 */
#include "frame/screen_registry.h"

#include "ui/dialog_service.h"

#include <QCoreApplication>
#include <QWidget>

#include <map>
#include <utility>
#include <vector>

namespace velta::frame {

namespace {

struct Registry {
    std::map<QString, ScreenFactory> screens;
    std::vector<std::pair<QString, LibraryPart>> parts;  // in the order of registration
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void registerScreen(const QString& id, ScreenFactory factory) {
    if (factory) {
        registry().screens[id] = std::move(factory);
    } else {
        registry().screens.erase(id);
    }
}

bool screenRegistered(const QString& id) {
    return registry().screens.count(id) != 0;
}

std::unique_ptr<QWidget> createScreen(const QString& id, QWidget* parent, const QVariantMap& args) {
    const auto it = registry().screens.find(id);
    if (it == registry().screens.end()) {
        velta::ui::messageDlg(QCoreApplication::translate("velta::frame::ScreenRegistry",
                                                          "A tela %1 ainda não está disponível nesta versão "
                                                          "da biblioteca.")
                                  .arg(id),
                              velta::ui::MsgIcon::Information, velta::ui::Ok);
        return nullptr;
    }
    // The result may be null without any message, since a factory can decline. A widget given a Qt
    // parent must leave the unique_ptr's care before that parent is destroyed, or it would be
    // deleted twice.
    return it->second(parent, args);
}

void registerPart(const QString& id, LibraryPart part) {
    // Replacing in place keeps the part's turn: with A, B and C registered, a new B still starts
    // second.
    for (auto& [existing, registered] : registry().parts) {
        if (existing == id) {
            registered = std::move(part);
            return;
        }
    }
    registry().parts.emplace_back(id, std::move(part));
}

void startParts() {
    // A start callback must not register a new part: growing the vector would invalidate this
    // loop's iterators.
    for (const auto& [id, part] : registry().parts) {
        if (part.start) {
            part.start();
        }
    }
}

void stopParts() {
    for (const auto& [id, part] : registry().parts) {
        if (part.stop) {
            part.stop();
        }
    }
}

void releaseParts() {
    auto& parts = registry().parts;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (it->second.release) {
            it->second.release();
        }
    }
}

}  // namespace velta::frame
