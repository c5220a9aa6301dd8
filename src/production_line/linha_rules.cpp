/*
 * Fills a new production line with its key and defaults, and decides before a store whether the
 * record may go through. The check runs from top to bottom and stops at the first rule that fails,
 * showing one message and returning the code for it. It also writes to the record on the way, so a
 * column changed by an earlier rule stays changed when a later rule refuses. The small helpers
 * settle how null, zero and blank values count, and the rules depend on those differences.
 */
#include "production_line/linha_rules.h"

#include "data/query.h"
#include "frame/shared_routines.h"
#include "production_line/linha_producao.h"

#include <QCoreApplication>

#include <utility>

namespace velta::production_line {

using data::Variant;
using L = Linha;

namespace {

// Must be the same text as the context in the QT_TRANSLATE_NOOP calls below. Those repeat it as a
// literal because Qt's extraction tool reads the source text, and a mismatch would leave the
// messages untranslated.
constexpr const char* kRulesContext = "velta::production_line::LinhaRules";

// Translates at the moment of the call, so messages kept in static tables still follow the current
// language. Qt returns the source text when it finds no translation.
QString rulesText(const char* source) {
    return QCoreApplication::translate(kRulesContext, source);
}

// The defaults of a new line, in the order they are set.
const std::pair<L, Variant> kDefaults[] = {
    {L::TIPO_PROCESSO, "D"},
    {L::FORMA_ENTRADA_PADRAO, "B"},
    {L::ATIVA, 1},
    {L::DESATIVAR_CONTROLE_PC_PRODUZ, 0},
    {L::PESAGEM, 1},
    {L::GERA_REQUISICAO_AUTOMATICA, 0},
    {L::CONTROLAR_INSUMO, 0},
    {L::PERMITE_SELECIONAR_OP, 0},
    {L::DIAS_PRODUCAO, 1},
    {L::REABERTURA_PRODUCAO, 2},
    {L::LOTE_ABATE_ETIQUETA, 0},
    {L::LOTE_ABATE_ETIQUETA_OP, 0},
    {L::LOTE_ABATE_ETIQUETA_OP_DEFAULT, 0},
    {L::LOTE_ABATE_ETIQUETA_OP_DESTINO, 0},
    {L::DATA_PRODUCAO_IGUAL_PROGRAM, 0},
    {L::INFORMAR_QTDE_PECAS, 1},
    {L::UTILIZA_RETORNO_MATERIA_PRIMA, 0},
    {L::POSSUI_ETAPAS_PRODUCAO, 0},
    {L::LOCALIZA_OP_SAID_PROD_CODBARRA, 0},
    {L::UTILIZA_UN_MEDIDA_INSUMO_CONS, 0},
    {L::GERA_MATERIA_PRIMA_PRODUTO, 0},
    {L::VALIDA_DATA_ENCERRAMENTO_OP, "M"},
    {L::UTILIZA_TURNO_PRODUCAO, 0},
    {L::EXIBIR_QNTD_PROG_ENT_PROD, 1},
    {L::PERMITIR_SUBST_MP_ENT_PROD, 0},
    {L::OPERACAO_PRODUCAO, 1},
    {L::OPERACAO_REPROCESSO, 1},
    {L::OPERACAO_RECLASSIFICACAO, 0},
    {L::IDENTIFICA_PRODUTO_PRODUZIR, "P"},
    {L::UTILIZA_INTEG_API_CORVINEL, 0},
    {L::MODO_OPERACAO_INTEGRACAO, 0},
    {L::UTILIZA_PLANO_ARMAZENAGEM, 0},
    {L::BLOQUEIA_MATERIA_PRIMA_VENCIDA, 0},
    {L::PERMITE_ALT_DT_IMPRES_SD_PRD, 1},
    {L::UTILIZA_ESTEIRA_AUTOMATIZADA, 0},
    {L::ATIVAR_VALIDACAO_PROCEDENCIA, 0},
    {L::DIAS_LIMITE_DATA_ABATE, 5},
    {L::DIAS_FUTURO_DATA_ETIQUETA, 0},
    {L::ATIVAR_CONTROLE_QTD_ETQ_INT, 0},
    {L::PERMITE_FECHAR_OP_ELABORACAO, 0},
    {L::PRODUCAO_CONJUNTA, 0},
    {L::OBRIGA_ORDEM_RECEBIMENTO_OP, 0},
    {L::LOTE_ABATE_CONDENACOES, 0},
    {L::ATIVA_RECEBIMENTO_PRODUCAO, 0},
    {L::UTILIZA_MIX_CORTE, 0},
    {L::EDITAR_MODIFICAR_TARA, 0},
    {L::IMPRIME_ETIQUETA_ERRO, 1},
    {L::PRE_ETIQUETA_SAIDA_PRODUCAO, 0},
    {L::UTILIZA_PRE_ETQ_QUANTIDADE, 0},
    {L::PRE_ETIQUETA_QTD_PRODUTOS, 0},
    {L::PRE_ETIQUETA_IDALFANUMERICO, 0},
};

// A null flag equals neither 0 nor 1, so a rule that asks for either value is skipped on a null
// column. To treat null as "off", test for not being 1, as rule 10 does.
bool flagIs(const data::ColumnFields& f, L column, double value) {
    return !f.isNull(column) && f.number(column) == value;
}

// Null and blank text both count as empty. A stored 0 reads as text and is therefore filled in.
bool isEmpty(const data::ColumnFields& f, L column) {
    return f.isNull(column) || f.text(column).isEmpty();
}

// True when the statement finds a row.
bool exists(data::Database& db, const QString& sql, const std::vector<data::NamedValue>& params) {
    // Judges by the first value being non-null, so the statement has to select something that
    // cannot be null, such as the constant 1. A nullable column would make a found row look
    // missing.
    return !data::queryValue(db, sql, params).isNull();
}

// Takes the untranslated source text and hands the code back, so a rule can show its message and
// leave in a single return.
StoreCheck fail(Messages& messages, MessageStyle style, const char* message, StoreCheck check) {
    messages.show(style, rulesText(message));
    return check;
}

}  // namespace

// The key is set here and not at store time, so rule 11 of checkBeforeStore already has an
// ID_LINHA_PRODUCAO to search with. The defaults also fill three of the four required columns;
// CODIGO_FABRICA is left for the user.
void applyNewLineDefaults(data::Database& db, const data::ColumnFields& f) {
    f.set(L::ID_LINHA_PRODUCAO, frame::ProximaSequencia(db, QStringLiteral("velta_pcp.sq_linha_producao")));
    for (const auto& [column, value] : kDefaults) {
        f.set(column, value);
    }
}

// The rule numbers in the comments below match the StoreCheck values only up to 9. Rule 10 can
// return 10 to 13 and rule 11 returns 14 or 15, so a new rule needs its code chosen from the enum
// and not from its position here.
StoreCheck checkBeforeStore(data::Database& db, const data::ColumnFields& f, Messages& messages) {
    // 1. A mix-cut line is a deboning line.
    if (flagIs(f, L::UTILIZA_MIX_CORTE, 1)) {
        // Overwrites whatever process type was chosen, without a message.
        f.set(L::TIPO_PROCESSO, QStringLiteral("D"));
    }
    // 2. The address belongs to the production warehouse.
    if (!f.isNull(L::ID_ENDERECO_ALMOXARIFADO) &&
        !exists(
            db,
            QStringLiteral("select 1 from velta_mat.endereco_almoxarifado where id_endereco_almoxarifado ="
                           " :endereco and codigo_almoxarifado = :almoxarifado"),
            {{QStringLiteral("endereco"), f.value(L::ID_ENDERECO_ALMOXARIFADO)},
             {QStringLiteral("almoxarifado"), f.value(L::CODIGO_ALMOXARIFADO_PRODUCAO)}})) {
        // A null address skips this rule. An address with a null warehouse fails it, because in
        // SQL a comparison with null is not true and the lookup finds no row.
        return fail(messages, MessageStyle::ErrorBox,
                    QT_TRANSLATE_NOOP(
                        "velta::production_line::LinhaRules",
                        "Endereço Almoxarifado não cadastrado ou não pertence ao Almoxarifado informado"),
                    StoreCheck::EnderecoAlmoxarifado);
    }
    // 3-6. The values every line needs ("0" is a value).
    struct Required {
        // One required column, with the source text and the code that fail needs when it is empty.
        L column;
        const char* message;
        StoreCheck check;
    };
    // The order decides which message comes first: with both the factory and the production days
    // empty, only the factory is reported. The texts are just marked here and translated in fail,
    // so building the table once does not fix their language.
    static const Required required[] = {
        {L::CODIGO_FABRICA,
         QT_TRANSLATE_NOOP("velta::production_line::LinhaRules", "É Necessário informar o Código Fábrica!"),
         StoreCheck::CodigoFabrica},
        {L::DIAS_PRODUCAO,
         QT_TRANSLATE_NOOP("velta::production_line::LinhaRules",
                           "É Necessário informar os Dias de duração da Produção!"),
         StoreCheck::DiasProducao},
        {L::DIAS_FUTURO_DATA_ETIQUETA,
         QT_TRANSLATE_NOOP("velta::production_line::LinhaRules",
                           "É Necessário informar o Limite Dias Futuro para Data Etiqueta!"),
         StoreCheck::DiasFuturoDataEtiqueta},
        {L::REABERTURA_PRODUCAO,
         QT_TRANSLATE_NOOP("velta::production_line::LinhaRules",
                           "É Necessário informar o Limite Dias Reabertura Produção!"),
         StoreCheck::ReaberturaProducao},
    };
    for (const Required& r : required) {
        // DIAS_FUTURO_DATA_ETIQUETA at its default of 0 passes, while the same column cleared by
        // the user is refused.
        if (isEmpty(f, r.column)) {
            return fail(messages, MessageStyle::ErrorBox, r.message, r.check);
        }
    }
    // 7. Slaughter-lot control needs the piece count.
    if (flagIs(f, L::INFORMAR_QTDE_PECAS, 0) && flagIs(f, L::LOTE_ABATE_ETIQUETA, 1)) {
        // Both flags must hold these exact values. The defaults, 1 for the pieces and 0 for the
        // slaughter lot, pass; turning the lot on and the pieces off fails.
        return fail(messages, MessageStyle::ErrorBox,
                    QT_TRANSLATE_NOOP(
                        "velta::production_line::LinhaRules",
                        "Atenção! Não é possível desmarcar opção para informar a quantidade de peças na "
                        "pesagem da produção quando Controle de Lote Abate na OP estiver ativado!"),
                    StoreCheck::InformarQtdePecas);
    }
    // 8. The raw-material return needs its entry movement type.
    if (flagIs(f, L::UTILIZA_RETORNO_MATERIA_PRIMA, 1) &&
        (f.isNull(L::TP_MOV_ENTRADA_RETORNO_DES) || f.number(L::TP_MOV_ENTRADA_RETORNO_DES) == 0)) {
        // Here 0 counts as missing, unlike in the required columns above. Null is tested first so
        // that the number is read only from a filled column.
        return fail(messages, MessageStyle::Error,
                    QT_TRANSLATE_NOOP(
                        "velta::production_line::LinhaRules",
                        "É necessário Informar o Tipo de Movimentação de Entrada do Estoque, (Retorno de "
                        "Materiais)! "),
                    StoreCheck::TipoMovimentoRetorno);
    }
    // 9. Locating the order by barcode needs the label layout.
    if (f.isNull(L::ID_LAYOUT_ETQ_ENTRADA_DESOSSA) && flagIs(f, L::LOCALIZA_OP_SAID_PROD_CODBARRA, 1)) {
        // Only a null layout counts as missing; there is no test for 0 as in rule 8.
        return fail(messages, MessageStyle::ErrorBox,
                    QT_TRANSLATE_NOOP(
                        "velta::production_line::LinhaRules",
                        "Atenção! Caso Marcado o campo \"Permite Localizar O.P na Saída da Produção com "
                        "Código de Barras\", é Obrigatório informar o Layout de Etiqueta!"),
                    StoreCheck::LayoutEtiqueta);
    }
    // 10. Raw material from the product sheets: lot and origin.
    if (!flagIs(f, L::GERA_MATERIA_PRIMA_PRODUTO, 1)) {
        // Runs for 0 and for null alike, so a line that does not generate raw material keeps no
        // origin or lot key from an earlier setting. NUMERO_LOTE itself is left as it is.
        f.clear(L::ID_PROCEDENCIA);
        f.clear(L::ID_PARAMETRO_LOTE);
    } else {
        // Tested before the lookup, so that a blank number gets its own message and not the "not
        // found" one.
        if (f.isNull(L::NUMERO_LOTE)) {
            return fail(
                messages, MessageStyle::Warning,
                QT_TRANSLATE_NOOP("velta::production_line::LinhaRules",
                                  "O parâmetro Gerar Matéria-Prima, conforme Ficha Técnica dos Produtos a "
                                  "Produzir está marcado, portanto é obrigatório informar o Número do Lote. "
                                  "Por favor verifique."),
                StoreCheck::NumeroLote);
        }
        // The user gives a lot number, but the record also holds the lot's key. The number is
        // searched within the line's own company, so the same number under another company does
        // not match.
        const Variant lote = data::queryValue(
            db,
            QStringLiteral(
                "select id_parametro_lote from velta_pcp.parametro_lote where numero_lote = :numero_lote"
                " and codigo_empresa = :codigo_empresa"),
            {{QStringLiteral("numero_lote"), f.value(L::NUMERO_LOTE)},
             {QStringLiteral("codigo_empresa"), f.value(L::CODIGO_EMPRESA)}});
        if (lote.isNull()) {
            return fail(messages, MessageStyle::Warning,
                        QT_TRANSLATE_NOOP("velta::production_line::LinhaRules",
                                          "ATENÇÃO! Lote não localizado. Por favor verfique."),
                        StoreCheck::LoteNaoLocalizado);
        }
        // The key is derived again at each check, so a changed lot number cannot keep the key of
        // the old lot. It is already set when the origin tests below refuse the record.
        f.set(L::ID_PARAMETRO_LOTE, lote);
        // A missing origin and an unknown one are told apart: this test catches the null, the
        // lookup after it catches a key with no row.
        if (f.isNull(L::ID_PROCEDENCIA)) {
            return fail(
                messages, MessageStyle::Warning,
                QT_TRANSLATE_NOOP("velta::production_line::LinhaRules",
                                  "O parâmetro Gerar Matéria-Prima, conforme Ficha Técnica dos Produtos a "
                                  "Produzir está marcado, portanto é obrigatório informar a Procedência. Por "
                                  "favor verifique."),
                StoreCheck::Procedencia);
        }
        // Only the existence of the origin is tested; unlike the lot, it is not narrowed to the
        // company.
        if (!exists(
                db,
                QStringLiteral("select 1 from velta_pcp.procedencia where id_procedencia = :id_procedencia"),
                {{QStringLiteral("id_procedencia"), f.value(L::ID_PROCEDENCIA)}})) {
            return fail(messages, MessageStyle::Warning,
                        QT_TRANSLATE_NOOP("velta::production_line::LinhaRules",
                                          "ATENÇÃO! Procedencia não localizada. Por favor verfique."),
                        StoreCheck::ProcedenciaNaoLocalizada);
        }
    }
    // 11. Joint production.
    if (flagIs(f, L::PRODUCAO_CONJUNTA, 0)) {
        // One order with joint production is enough to refuse the flag at 0, hence the limit. The
        // query runs on each check with the flag at 0, even if it was 0 before.
        if (exists(db,
                   QStringLiteral(
                       "select 1 from velta_pcp.tabela_pcp where id_linha_producao = :id_linha_producao"
                       " and producao_conjunta = 1 limit 1"),
                   {{QStringLiteral("id_linha_producao"), f.value(L::ID_LINHA_PRODUCAO)}})) {
            return fail(
                messages, MessageStyle::Warning,
                QT_TRANSLATE_NOOP("velta::production_line::LinhaRules",
                                  "ATENÇÃO! Esta Linha de Produção já possui O.P com produção conjunta."),
                StoreCheck::ProducaoConjuntaComOP);
        }
        // Reached only when no such order exists, so a refusal leaves the start date untouched.
        f.clear(L::INICIO_PRODUCAO_CONJUNTA);
    } else if (flagIs(f, L::PRODUCAO_CONJUNTA, 1) && f.isNull(L::INICIO_PRODUCAO_CONJUNTA)) {
        // A null flag reaches neither branch: the start date is then neither cleared nor demanded.
        return fail(messages, MessageStyle::Warning,
                    QT_TRANSLATE_NOOP("velta::production_line::LinhaRules",
                                      "ATENÇÃO! Informe a Data Início da Produção Conjunta."),
                    StoreCheck::InicioProducaoConjunta);
    }
    // 12. The "Aplipack" conveyor (exactly so written) identifies pre-labels alphanumerically.
    if (f.text(L::FORNECEDOR_ESTEIRA_AUTOMAT) == QLatin1String("Aplipack")) {
        // The comparison is case-sensitive, so "APLIPACK" does not match. Other suppliers keep the
        // value they have; nothing here sets it back to 0.
        f.set(L::PRE_ETIQUETA_IDALFANUMERICO, 1);
    }
    return StoreCheck::Passed;
}

}  // namespace velta::production_line
