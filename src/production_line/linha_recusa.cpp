/*
 * Raises a rule's refusal as an exception, after handing it to a screen that listens, and reads
 * text fields without tripping on nulls.
 */
#include "production_line/linha_recusa.h"

#include "data/errors.h"

namespace velta::production_line {

// The base takes its text before r is moved from.
RegraRecusada::RegraRecusada(Recusa r)
    : std::runtime_error(r.mensagem.toStdString()), recusa_(std::move(r)) {}

void recusar(const Avisador& avisador, Recusa r) {
    if (avisador) {
        avisador(r);
        throw data::SilentAbort();
    }
    throw RegraRecusada(std::move(r));
}

QString textoCampo(const data::Field& f) {
    return f.isNull() ? QString() : f.asString();
}

}  // namespace velta::production_line
