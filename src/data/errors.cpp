#include "data/errors.h"

namespace velta::data {

DatabaseError::DatabaseError(const QString& message, const QString& sqlState, const QString& statement)
    : std::runtime_error(message.toStdString()),
      message_(message),
      sqlState_(sqlState),
      statement_(statement) {}

}  // namespace velta::data
