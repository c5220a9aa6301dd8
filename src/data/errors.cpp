#include "data/errors.h"

namespace velta::data {

DatabaseError::DatabaseError(const QString& message, const QString& sqlState, const QString& statement,
                             const QString& detail, const QString& hint)
    : std::runtime_error(message.toStdString()),
      message_(message),
      sqlState_(sqlState),
      statement_(statement),
      detail_(detail),
      hint_(hint) {}

QString DatabaseError::serverText() const {
    // A lost connection is libpq's finding, not a report of the server.
    if (sqlState_.isEmpty() || connectionLost()) {
        return message_;
    }
    QString text = QStringLiteral("ERROR:  ") + sqlState_ + QStringLiteral(": ") + message_;
    if (!detail_.isEmpty()) {
        text += QStringLiteral("\nDETAIL:  ") + detail_;
    }
    if (!hint_.isEmpty()) {
        text += QStringLiteral("\nHINT:  ") + hint_;
    }
    return text;
}

}  // namespace velta::data
