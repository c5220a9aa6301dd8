#pragma once
// Failures of the data-access layer, and the silent abort.

#include <QString>

#include <stdexcept>

namespace velta::data {

// A statement failed, the connection is gone, a parameter is missing, a field is unknown...
// what() is the database's message (UTF-8); the SQLSTATE ("" when not from the server)
// and the failing statement travel with it so production logs can name them, and so do the
// server's DETAIL and HINT lines ("" when it sent none).
class DatabaseError : public std::runtime_error {
  public:
    DatabaseError(const QString& message, const QString& sqlState = {}, const QString& statement = {},
                  const QString& detail = {}, const QString& hint = {});
    const QString& message() const { return message_; }
    const QString& sqlState() const { return sqlState_; }
    const QString& statement() const { return statement_; }
    const QString& detail() const { return detail_; }
    const QString& hint() const { return hint_; }
    // The server's report as libpq words it in its verbose form:
    // "ERROR:  <SQLSTATE>: <message>", then "DETAIL:  <detail>" and "HINT:  <hint>" lines when
    // present. Just the message when the failure did not come from the server (a lost connection
    // included).
    QString serverText() const;
    bool connectionLost() const { return sqlState_.startsWith(QLatin1String("08")); }

  private:
    QString message_;
    QString sqlState_;
    QString statement_;
    QString detail_;
    QString hint_;
};

// Cancels the operation in progress without any dialog (the validation already spoke).
class SilentAbort : public std::exception {
  public:
    const char* what() const noexcept override { return "operation aborted"; }
};

}  // namespace velta::data
