/*
 * Fills the exception objects once at construction and, for database failures, assembles the
 * report text on request from the stored parts.
 */
#include "data/errors.h"

namespace velta::data {

Error::Error(ErrorCategory category, const QString& technicalText, const QString& userText,
             const QString& sqlState)
    : std::runtime_error(technicalText.toStdString()),
      category_(category),
      technicalText_(technicalText),
      userText_(userText),
      sqlState_(sqlState) {}

// The empty user text makes userText() fall back to the message.
DatabaseError::DatabaseError(const QString& message, const QString& sqlState, const QString& statement,
                             const QString& detail, const QString& hint)
    : Error(ErrorCategory::Database, message, {}, sqlState),
      statement_(statement),
      detail_(detail),
      hint_(hint) {}

QString DatabaseError::serverText() const {
    // A lost connection is libpq's finding, not a report of the server.
    if (sqlState().isEmpty() || connectionLost()) {
        return message();
    }
    // State 23505 with message "duplicate key" gives "ERROR:  23505: duplicate key"; the severity
    // is fixed because none is stored.
    QString text = QStringLiteral("ERROR:  ") + sqlState() + QStringLiteral(": ") + message();
    if (!detail_.isEmpty()) {
        text += QStringLiteral("\nDETAIL:  ") + detail_;
    }
    // Each optional line brings its own leading newline, so a missing detail leaves no blank line.
    if (!hint_.isEmpty()) {
        text += QStringLiteral("\nHINT:  ") + hint_;
    }
    return text;
}

}  // namespace velta::data
