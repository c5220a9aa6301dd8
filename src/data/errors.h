#pragma once
// The failures the library reports, and the silent abort. Convention: a failure is thrown, never
// returned; every failure of the library derives from Error, so one catch reads its category, the
// text for the user and the technical text.

#include <QString>

#include <stdexcept>

namespace velta::data {

enum class ErrorCategory { Database, Printer, Layout, Api, Validation };

// what() is the technical text (UTF-8).
class Error : public std::runtime_error {
  public:
    // userText: what the user is told; the technical text when empty.
    Error(ErrorCategory category, const QString& technicalText, const QString& userText = {},
          const QString& sqlState = {});
    ErrorCategory category() const { return category_; }
    QString userText() const { return userText_.isEmpty() ? technicalText_ : userText_; }
    QString technicalText() const { return technicalText_; }
    // The SQLSTATE of the server or of the protocol; empty when there is none.
    QString sqlState() const { return sqlState_; }

  private:
    ErrorCategory category_;
    QString technicalText_;
    QString userText_;
    QString sqlState_;
};

// A statement failed, the connection is gone, a parameter is missing, a field is unknown...
// The technical text is the database's message; the SQLSTATE ("" when not from the server)
// and the failing statement travel with it so production logs can name them, and so do the
// server's DETAIL and HINT lines ("" when it sent none).
class DatabaseError : public Error {
  public:
    DatabaseError(const QString& message, const QString& sqlState = {}, const QString& statement = {},
                  const QString& detail = {}, const QString& hint = {});
    QString message() const { return technicalText(); }
    const QString& statement() const { return statement_; }
    const QString& detail() const { return detail_; }
    const QString& hint() const { return hint_; }
    // The server's report as libpq words it in its verbose form:
    // "ERROR:  <SQLSTATE>: <message>", then "DETAIL:  <detail>" and "HINT:  <hint>" lines when
    // present. Just the message when the failure did not come from the server (a lost connection
    // included).
    QString serverText() const;
    bool connectionLost() const { return sqlState().startsWith(QLatin1String("08")); }

  private:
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
