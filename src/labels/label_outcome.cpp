/*
 * Gathers a run's results under one mutex, so the label thread can record while the caller polls.
 */
#include "labels/label_outcome.h"

namespace velta::labels {

void LabelOutcome::printed() {
    std::lock_guard lock(mutex_);
    ++printed_;
}

void LabelOutcome::failed(const QString& message) {
    std::lock_guard lock(mutex_);
    // Newlines only separate: "a" then "b" gives "a\nb", with none trailing.
    if (!failure_.isEmpty()) {
        failure_ += QLatin1Char('\n');
    }
    failure_ += message;
}

void LabelOutcome::notConfirmed(const SentNotConfirmed& send) {
    std::lock_guard lock(mutex_);
    notConfirmed_.push_back(send);
}

void LabelOutcome::finish() {
    std::lock_guard lock(mutex_);
    // Set under the results' mutex: a caller that reads true also sees everything recorded before
    // it.
    finished_ = true;
}

bool LabelOutcome::finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

// Getters lock separately, so before finish() two calls may reflect different moments.
int LabelOutcome::printedCount() const {
    std::lock_guard lock(mutex_);
    return printed_;
}

QString LabelOutcome::failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

QList<SentNotConfirmed> LabelOutcome::notConfirmedSends() const {
    std::lock_guard lock(mutex_);
    return notConfirmed_;
}

}  // namespace velta::labels
