#pragma once
// How the labels of one request ended, for a caller that tells the user itself: one message for
// a whole print command instead of one dialog per failed label. A request that carries an
// outcome (TEtiqueta::outcome) has its thread record there what it would have shown, count each
// label the printer confirmed, keep each label sent but not confirmed (sent_not_confirmed.h:
// neither printed nor failed, to be checked on the printer), and mark the outcome finished when
// the run ends, however it ends (a stop of the label threads too). Shared by the caller and the
// label thread.

#include "labels/sent_not_confirmed.h"

#include <QList>
#include <QString>

#include <mutex>

namespace velta::labels {

class LabelOutcome {
  public:
    // Label thread.
    void printed();
    void failed(const QString& message);  // every message is kept, in order
    void notConfirmed(const SentNotConfirmed& send);
    void finish();

    // Caller.
    bool finished() const;
    int printedCount() const;
    QString failure() const;  // the messages, one per line; empty when there were none
    // The labels sent, not confirmed, one entry each, in order.
    QList<SentNotConfirmed> notConfirmedSends() const;

  private:
    mutable std::mutex mutex_;
    bool finished_ = false;
    int printed_ = 0;
    QString failure_;
    QList<SentNotConfirmed> notConfirmed_;
};

}  // namespace velta::labels
