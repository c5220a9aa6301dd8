// The judgement of the production API's answers over any answer body: it never crashes, keeps
// the documents as given, succeeds only on a JSON object whose result is 1, takes anything that
// is not JSON as a failure with the whole answer as its message (an answer past its bounds with
// a message that names the bound, before any reader sees it), and offline logs every answer
// as an "Offline" success with the same message.

#include "api/corvinel_api.h"
#include "fuzz_input.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace {

using velta::api::tModoOperacao;
using velta::api::TResultado;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString answer = velta::fuzz::text(data, size);
    TResultado sent;
    sent.jsonEnvio = QStringLiteral("{\r\n  \"id_lote_abate\":501\r\n}");
    sent.jsonRetorno = answer;
    // An answer past its bounds is judged before any reader sees it; a NUL is never JSON.
    const auto fora = velta::api::foraDoLimite(answer, {});
    const bool json = !fora && !answer.contains(QChar(u'\0')) && nlohmann::json::accept(answer.toStdString());

    const TResultado sending = velta::api::tratarRetorno(sent, tModoOperacao::tonline, false);
    const TResultado resolving = velta::api::tratarRetorno(sent, tModoOperacao::tonline, true);
    for (const TResultado* r : {&sending, &resolving}) {
        check(r->jsonEnvio == sent.jsonEnvio && (r->jsonRetorno == answer) == !fora);
        if (r->result) {
            check(json);
            check(r->situacaoIntegracao ==
                  (r == &resolving ? QStringLiteral("Resolvido") : QStringLiteral("Executada")));
        } else {
            check(r->situacaoIntegracao == QStringLiteral("Falha na Execução"));
        }
        if (fora) {
            check(!r->result && r->mensagemRetorno == fora->tecnico);
        } else if (!json) {
            // An answer of blanks only is an empty answer: a failure without a message.
            check(!r->result && r->mensagemRetorno == (answer.trimmed().isEmpty() ? QString() : answer));
        }
    }
    check(sending.result == resolving.result && sending.mensagemRetorno == resolving.mensagemRetorno);

    for (bool resolvendo : {false, true}) {
        const TResultado offline = velta::api::tratarRetorno(sent, tModoOperacao::toffline, resolvendo);
        check(offline.result && offline.situacaoIntegracao == QStringLiteral("Offline"));
        check(offline.mensagemRetorno == sending.mensagemRetorno &&
              offline.jsonRetorno == sending.jsonRetorno);
    }
    return 0;
}
