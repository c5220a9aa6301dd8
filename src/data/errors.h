#pragma once
// Failures of the data-access layer, and the silent abort.

#include <QString>

#include <stdexcept>

namespace velta::data {

// A statement failed, the connection is gone, a parameter is missing, a field is unknown...
// what() is the database's message (UTF-8); the SQLSTATE ("" when not from the server)
// and the failing statement travel with it so production logs can name them.
class DatabaseError : public std::runtime_error {
  public:
    DatabaseError(const QString& message, const QString& sqlState = {}, const QString& statement = {});
    const QString& message() const { return message_; }
    const QString& sqlState() const { return sqlState_; }
    const QString& statement() const { return statement_; }
    bool connectionLost() const { return sqlState_.startsWith(QLatin1String("08")); }

  private:
    QString message_;
    QString sqlState_;
    QString statement_;
};

// Cancels the operation in progress without any dialog (the validation already spoke).
class SilentAbort : public std::exception {
  public:
    const char* what() const noexcept override { return "operation aborted"; }
};

}  // namespace velta::data
