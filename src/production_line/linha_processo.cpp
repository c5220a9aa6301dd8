/*
 * Maintains three nested levels of a production line: its process steps, the weighing stations on
 * the entry (E) or exit (S) side of a step, and the products of a station. Each level selects its
 * rows by the id of the record one level up and copies that id into new rows. Posts and deletes
 * end in a handler that applies them at once, so later queries on the tables take them into
 * account. Moving between steps reloads two station lists for display, while stations are edited
 * through a separate query that is opened for one side at a time.
 */
#include "production_line/linha_processo.h"

#include "frame/shared_routines.h"
#include "production_line/linha_subtabelas.h"

namespace velta::production_line {

using data::DataSetState;
using data::Variant;

namespace {

const QString kIdProcessoLinha = QStringLiteral("ID_LINHA_PRODUCAO_PROCESSO");
const QString kIdTerminal = QStringLiteral("ID_LINHA_PRODUCAO_PROC_TERM");

// The weighing station is not used by another station row of the same step and side.
const QString kEstacaoLivre = QStringLiteral(
    "   AND NOT EXISTS (SELECT 1 FROM VELTA_PCP.LINHA_PRODUCAO_PROC_TERMINAL T\n"
    "                    WHERE T.ID_PARAMETRO_BALANCA = PB.ID_PARAMETRO_BALANCA\n"
    "                      AND T.TIPO = :TIPO\n"
    "                      AND T.ID_LINHA_PRODUCAO_PROCESSO = :ID_LINHA_PRODUCAO_PROCESSO\n"
    "                      AND T.ID_LINHA_PRODUCAO_PROC_TERM <> coalesce(:ID_LINHA_PRODUCAO_PROC_TERM, -1))");

// Upper-cased description of a weighing: "AUTOM..." is automatic, anything else manual.
QString pesagem(const data::Field& descricao) {
    // Five letters decide, which stops short of the accented one: "Automática" from the query
    // becomes "AUTOM" and gives A, while "MANUAL" or an empty text gives M.
    return frame::upperAscii(textoCampo(descricao)).left(5) == QLatin1String("AUTOM") ? QStringLiteral("A")
                                                                                      : QStringLiteral("M");
}

}  // namespace

// Steps ----------------------------------------------------------------------------------------

ProcessosLinha::ProcessosLinha(data::Database& db, data::Query& linha)
    : Q_LinhaProcesso(&db), Q_TerminaisEntrada(&db), Q_TerminaisSaida(&db), db_(db), linha_(linha) {
    // The weighing codes are turned into words here and back into codes by pesagem before a post,
    // so the words are what the user edits: A reads as "Automática", any other code or null as
    // "Manual". The warehouse is a left join so that a step without one is still listed.
    Q_LinhaProcesso.setSql(QStringList{
        QStringLiteral(
            "SELECT LP.ID_LINHA_PRODUCAO_PROCESSO, LP.ID_LINHA_PRODUCAO, LP.ID_PROCESSO, LP.SEQUENCIA,"),
        QStringLiteral("       LP.PESAGEM_ENTRADA, LP.PESAGEM_SAIDA, LP.AGRUPAR, LP.IMPRIMIR_ETIQUETA,"),
        QStringLiteral("       LP.CODIGO_ALMOXARIFADO, LP.GERAR_RESULTADO_CUSTO,"),
        QStringLiteral("       P.DESCRICAO DESCRICAO_PROCESSO, A.NOME DESCRICAO_ALMOXARIFADO,"),
        QStringLiteral("       CAST(CASE WHEN LP.PESAGEM_ENTRADA = 'A' THEN 'Automática' ELSE 'Manual' END"),
        QStringLiteral("            AS VARCHAR(20)) DESCRICAO_ENTRADA,"),
        QStringLiteral("       CAST(CASE WHEN LP.PESAGEM_SAIDA = 'A' THEN 'Automática' ELSE 'Manual' END"),
        QStringLiteral("            AS VARCHAR(20)) DESCRICAO_SAIDA"),
        QStringLiteral("  FROM VELTA_PCP.LINHA_PRODUCAO_PROCESSO LP"),
        QStringLiteral(" INNER JOIN VELTA_PCP.PROCESSO P ON P.ID_PROCESSO = LP.ID_PROCESSO"),
        QStringLiteral(
            "  LEFT JOIN VELTA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = LP.CODIGO_ALMOXARIFADO"),
        QStringLiteral(" WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        QStringLiteral(" ORDER BY LP.SEQUENCIA")});
    Upd_LinhaProcesso = processoTable().updateSql();
    Q_LinhaProcesso.setCachedUpdates(true);
    Q_LinhaProcesso.setUpdateObject(&Upd_LinhaProcesso);

    // One text serves both sides: after the lines are joined, arg replaces %1 with E or S. These
    // two queries get no update object here because they only show the stations; changes go
    // through TerminaisProcesso.
    const QStringList terminais{
        QStringLiteral("SELECT T.ID_LINHA_PRODUCAO_PROC_TERM, T.ID_LINHA_PRODUCAO_PROCESSO, T.TIPO,"),
        QStringLiteral("       T.ID_PARAMETRO_BALANCA, PB.ESTACAO, PB.NOME_ALIAS"),
        QStringLiteral("  FROM VELTA_PCP.LINHA_PRODUCAO_PROC_TERMINAL T"),
        QStringLiteral(
            " INNER JOIN VELTA_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = T.ID_PARAMETRO_BALANCA"),
        QStringLiteral(" WHERE T.ID_LINHA_PRODUCAO_PROCESSO = :ID_LINHA_PRODUCAO_PROCESSO"),
        QStringLiteral("   AND T.TIPO = '%1'"),
        QStringLiteral(" ORDER BY T.ID_LINHA_PRODUCAO_PROC_TERM")};
    Q_TerminaisEntrada.setSql(terminais.join(QLatin1Char('\n')).arg(QLatin1String("E")));
    Q_TerminaisSaida.setSql(terminais.join(QLatin1Char('\n')).arg(QLatin1String("S")));

    Q_LinhaProcesso.afterInsert = [this](data::Query&) { Q_LinhaProcessoAfterInsert(); };
    Q_LinhaProcesso.beforePost = [this](data::Query&) { Q_LinhaProcessoBeforePost(); };
    Q_LinhaProcesso.afterPost = [this](data::Query&) { Q_LinhaProcessoAfterPost(); };
    // A delete needs the same apply and commit as a post; without this handler the removed step
    // would stay pending in the cache.
    Q_LinhaProcesso.afterDelete = [this](data::Query&) { Q_LinhaProcessoAfterPost(); };
    Q_LinhaProcesso.afterScroll = [this](data::Query&) { Q_LinhaProcessoAfterScroll(); };
    // Opening runs the scroll handler too, so the station lists match the first step, or are
    // emptied when the line has no steps.
    Q_LinhaProcesso.afterOpen = [this](data::Query&) { Q_LinhaProcessoAfterScroll(); };
}

ProcessosLinha::~ProcessosLinha() = default;

void ProcessosLinha::abrir() {
    Q_LinhaProcesso.close();
    Q_LinhaProcesso.param(kIdLinha).setValue(linha_.fieldByName(kIdLinha).value());
    Q_LinhaProcesso.open();
}

// One above the highest stored sequence of the line: with steps 1, 2 and 5 it gives 6, leaving the
// gap alone, and coalesce makes it 1 for a line without steps. Rows not yet applied are not
// counted, which works because each post is applied at once.
double ProcessosLinha::proximaSequencia() const {
    return data::queryValue(db_,
                            QStringLiteral("SELECT coalesce(max(l.sequencia),0) + 1 proxima_sequencia\n"
                                           "  FROM velta_pcp.linha_producao_processo l\n"
                                           " WHERE l.id_linha_producao = :id_linha_producao"),
                            {{QStringLiteral("id_linha_producao"), linha_.fieldByName(kIdLinha).value()}})
        .toFloat();
}

// Proposes values for a new step, which the user may change before posting. The key and the line
// id are set here because the update writes the row by its key and abrir finds it by its line.
void ProcessosLinha::Q_LinhaProcessoAfterInsert() {
    data::Query& q = Q_LinhaProcesso;
    q.fieldByName(kIdProcessoLinha)
        .setValue(frame::ProximaSequencia(db_, QStringLiteral("VELTA_PCP.SQ_LINHA_PRODUCAO_PROCESSO")));
    q.fieldByName(kIdLinha).setValue(linha_.fieldByName(kIdLinha).value());
    q.fieldByName(QStringLiteral("IMPRIMIR_ETIQUETA")).setValue(0);
    q.fieldByName(QStringLiteral("AGRUPAR")).setValue(QStringLiteral("A"));
    // Only the words are set; the codes PESAGEM_ENTRADA and PESAGEM_SAIDA are derived from them in
    // the before-post handler, where "MANUAL" gives M.
    q.fieldByName(QStringLiteral("DESCRICAO_ENTRADA")).setValue(QStringLiteral("MANUAL"));
    q.fieldByName(QStringLiteral("DESCRICAO_SAIDA")).setValue(QStringLiteral("MANUAL"));
    // Code and name are both copied from the line, since the name comes from a join that is only
    // evaluated when the query is read again.
    q.fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))
        .setValue(linha_.fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO")).value());
    q.fieldByName(QStringLiteral("DESCRICAO_ALMOXARIFADO"))
        .setValue(linha_.fieldByName(QStringLiteral("NOME_ALMOXARIFADO_PRODUCAO")).value());
    q.fieldByName(QStringLiteral("GERAR_RESULTADO_CUSTO")).setValue(1);
    q.fieldByName(QStringLiteral("SEQUENCIA")).setValue(proximaSequencia());
}

// Refuses an incomplete step, then derives the weighing codes, and last looks for a duplicate. As
// the checks do not return after recusar, that call has to end the post; otherwise a null process
// would go on to the comparison and query below.
void ProcessosLinha::Q_LinhaProcessoBeforePost() {
    data::Query& q = Q_LinhaProcesso;
    if (q.fieldByName(QStringLiteral("SEQUENCIA")).isNull()) {
        recusar(avisador, {tr("Atenção! É obrigatório informar uma sequência!"), MessageStyle::Warning,
                           QStringLiteral("SEQUENCIA")});
    }
    data::Field& processo = q.fieldByName(QStringLiteral("ID_PROCESSO"));
    if (processo.isNull()) {
        recusar(avisador, {tr("Atenção! É obrigatório informar um Processo!"), MessageStyle::Warning,
                           QStringLiteral("ID_PROCESSO")});
    }
    if (textoCampo(q.fieldByName(QStringLiteral("AGRUPAR"))).isEmpty()) {
        recusar(avisador, {tr("Atenção! O campo Agrupar deve ser preenchido!"), MessageStyle::Warning,
                           QStringLiteral("AGRUPAR")});
    }
    // Overwrites both codes on every post, so a value put directly into a PESAGEM field is lost;
    // change the DESCRICAO field instead.
    q.fieldByName(QStringLiteral("PESAGEM_ENTRADA"))
        .setValue(pesagem(q.fieldByName(QStringLiteral("DESCRICAO_ENTRADA"))));
    q.fieldByName(QStringLiteral("PESAGEM_SAIDA"))
        .setValue(pesagem(q.fieldByName(QStringLiteral("DESCRICAO_SAIDA"))));
    const bool novo = q.state() == DataSetState::Insert;
    // Compares the process with its value before the edit: 4 changed to 7 is a change, 4 left at 4
    // is not, and an empty old value counts as changed.
    const bool trocouProcesso =
        q.state() == DataSetState::Edit &&
        (processo.oldValue().isNull() || processo.oldValue().toFloat() != processo.asFloat());
    // An edit that keeps its process must skip this query, because the query does not exclude the
    // row itself and would find its own stored record. For a new or changed process, a row found
    // belongs to another step of the line.
    if (novo || trocouProcesso) {
        const Variant existe =
            data::queryValue(db_,
                             QStringLiteral("SELECT 1 contador\n"
                                            "  FROM velta_pcp.linha_producao_processo\n"
                                            " WHERE id_linha_producao = :id_linha_producao\n"
                                            "   AND id_processo = :id_processo"),
                             {{QStringLiteral("id_linha_producao"), q.fieldByName(kIdLinha).value()},
                              {QStringLiteral("id_processo"), processo.value()}});
        if (!existe.isNull()) {
            recusar(avisador, {tr("Atenção! Este processo já está cadastrado para esta linha de produção!"),
                               MessageStyle::Warning, QStringLiteral("ID_PROCESSO")});
        }
    }
}

// Serves posts and deletes. The pending change is written to the database first and the cache is
// settled afterwards; if applying throws, commitUpdates is not reached.
void ProcessosLinha::Q_LinhaProcessoAfterPost() {
    Q_LinhaProcesso.applyUpdates();
    Q_LinhaProcesso.commitUpdates();
}

// Reloads the entry and exit stations for the step now current. Call it again after stations are
// edited elsewhere, as these lists do not notice such changes.
void ProcessosLinha::Q_LinhaProcessoAfterScroll() {
    for (data::Query* q : {&Q_TerminaisEntrada, &Q_TerminaisSaida}) {
        q->close();
        // Without a current step the parameter is null, and a comparison with null matches no row,
        // so both lists open empty instead of keeping the stations of the previous step.
        q->param(kIdProcessoLinha)
            .setValue(Q_LinhaProcesso.isEmpty() ? Variant()
                                                : Q_LinhaProcesso.fieldByName(kIdProcessoLinha).value());
        q->open();
    }
}

// Stations of a step ----------------------------------------------------------------------------

TerminaisProcesso::TerminaisProcesso(data::Database& db, data::Query& processo)
    : Q_Terminais(&db), db_(db), processo_(processo) {
    // The station is a left join here, unlike in the two display lists, so a row whose station is
    // not found can still be seen and corrected. QUANTIDADE_PRODUTOS is counted per row and is 0
    // for a station without products.
    Q_Terminais.setSql(QStringList{
        QStringLiteral("SELECT T.ID_LINHA_PRODUCAO_PROC_TERM, T.ID_LINHA_PRODUCAO_PROCESSO, T.TIPO,"),
        QStringLiteral("       T.ID_PARAMETRO_BALANCA, PB.NOME_ALIAS, PB.ESTACAO,"),
        QStringLiteral("       (SELECT COUNT(*) FROM VELTA_PCP.LINHA_PROC_TERMINAL_PRODUTO P"),
        QStringLiteral("         WHERE P.ID_LINHA_PRODUCAO_PROC_TERM = T.ID_LINHA_PRODUCAO_PROC_TERM) "
                       "QUANTIDADE_PRODUTOS"),
        QStringLiteral("  FROM VELTA_PCP.LINHA_PRODUCAO_PROC_TERMINAL T"),
        QStringLiteral(
            "  LEFT JOIN VELTA_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = T.ID_PARAMETRO_BALANCA"),
        QStringLiteral(" WHERE T.TIPO = :TIPO"),
        QStringLiteral("   AND T.ID_LINHA_PRODUCAO_PROCESSO = :ID_LINHA_PRODUCAO_PROCESSO"),
        QStringLiteral(" ORDER BY T.ID_LINHA_PRODUCAO_PROC_TERM")});
    updTerminais = terminalTable().updateSql();
    Q_Terminais.setCachedUpdates(true);
    Q_Terminais.setUpdateObject(&updTerminais);
    // The side is a letter, so the parameter is declared as text before a value is bound.
    Q_Terminais.param(QStringLiteral("TIPO")).setType(data::ParamType::Text);
    Q_Terminais.afterInsert = [this](data::Query&) { Q_TerminaisAfterInsert(); };
    Q_Terminais.afterPost = [this](data::Query&) { Q_TerminaisAfterPost(); };
    Q_Terminais.afterDelete = [this](data::Query&) { Q_TerminaisAfterPost(); };
}

TerminaisProcesso::~TerminaisProcesso() = default;

// Keeps the side for later: reabrir filters by it and new rows receive it. It must run before
// either of them.
void TerminaisProcesso::abrir(const QString& tipo) {
    tipo_ = tipo;
    reabrir();
}

// Reads the stations again for the remembered side and for the step that is current now, which may
// differ from the one at the last opening.
void TerminaisProcesso::reabrir() {
    Q_Terminais.close();
    Q_Terminais.param(QStringLiteral("TIPO")).setString(tipo_);
    Q_Terminais.param(kIdProcessoLinha).setValue(processo_.fieldByName(kIdProcessoLinha).value());
    Q_Terminais.open();
}

// The step and side written here are the same two values the query filters by; with others the row
// would vanish from the list at the next opening.
void TerminaisProcesso::Q_TerminaisAfterInsert() {
    Q_Terminais.fieldByName(kIdProcessoLinha).setValue(processo_.fieldByName(kIdProcessoLinha).value());
    Q_Terminais.fieldByName(kIdTerminal)
        .setValue(frame::ProximaSequencia(db_, QStringLiteral("VELTA_PCP.SQ_LINHA_PRODUCAO_PROC_TERM")));
    Q_Terminais.fieldByName(QStringLiteral("TIPO")).setValue(tipo_);
}

void TerminaisProcesso::Q_TerminaisAfterPost() {
    Q_Terminais.applyUpdates();
    Q_Terminais.commitUpdates();
}

// Does nothing on a closed or empty list. Otherwise the after-delete handler writes the removal at
// once, so it cannot be taken back by cancelling cached updates.
void TerminaisProcesso::excluir() {
    if (Q_Terminais.isActive() && !Q_Terminais.isEmpty()) {
        Q_Terminais.remove();
    }
}

// Products of a station ---------------------------------------------------------------------------

ProdutosTerminal::ProdutosTerminal(data::Database& db, data::Query& terminais)
    : Q_Produto(&db), db_(db), terminais_(terminais) {
    // Code, description and unit come from the product table; a link row itself holds only its
    // key, the product's SEQUENCIAL_PRODUTO and the station row.
    Q_Produto.setSql(QStringList{
        QStringLiteral("SELECT LTP.ID_LINHA_PROC_TERMINAL_PRODUTO, LTP.SEQUENCIAL_PRODUTO,"),
        QStringLiteral("       LTP.ID_LINHA_PRODUCAO_PROC_TERM, P.CODIGO_PRODUTO, P.DESCRICAO,"),
        QStringLiteral("       P.CODIGO_UNIDADE_MEDIDA"),
        QStringLiteral("  FROM VELTA_PCP.LINHA_PROC_TERMINAL_PRODUTO LTP"),
        QStringLiteral(" INNER JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LTP.SEQUENCIAL_PRODUTO"),
        QStringLiteral(" WHERE LTP.ID_LINHA_PRODUCAO_PROC_TERM = :ID_LINHA_PRODUCAO_PROC_TERM"),
        QStringLiteral(" ORDER BY P.CODIGO_PRODUTO")});
    updProduto = terminalProdutoTable().updateSql();
    Q_Produto.setCachedUpdates(true);
    Q_Produto.setUpdateObject(&updProduto);
    Q_Produto.afterInsert = [this](data::Query&) { Q_ProdutoAfterInsert(); };
    Q_Produto.afterPost = [this](data::Query&) { Q_ProdutoAfterPost(); };
    Q_Produto.afterDelete = [this](data::Query&) { Q_ProdutoAfterPost(); };
}

ProdutosTerminal::~ProdutosTerminal() = default;

// Follows the current station row only when called, so it has to run again after the selection
// moves.
void ProdutosTerminal::abrir() {
    Q_Produto.close();
    Q_Produto.param(kIdTerminal).setValue(terminais_.fieldByName(kIdTerminal).value());
    Q_Produto.open();
}

// Lists the stations still free for this row. WHERE 1 = 1 is there because the shared condition
// starts with AND. That condition leaves the row's own id out, so its present station stays in the
// list; a row without an id is compared as -1, since a comparison with null would hide every
// conflict.
LookupRequest ProdutosTerminal::pesquisaTerminal() const {
    return {QStringLiteral("SELECT PB.ID_PARAMETRO_BALANCA \"Código\", PB.NOME_ALIAS \"Estação\",\n"
                           "       PB.ESTACAO \"Nome Computador\"\n"
                           "  FROM VELTA_PCP.PARAMETRO_BALANCA PB\n"
                           " WHERE 1 = 1\n") +
                kEstacaoLivre + QStringLiteral("\n ORDER BY PB.NOME_ALIAS"),
            {{QStringLiteral("TIPO"), terminais_.fieldByName(QStringLiteral("TIPO")).value(),
              data::ParamType::Text},
             {kIdProcessoLinha, terminais_.fieldByName(kIdProcessoLinha).value()},
             {kIdTerminal, terminais_.fieldByName(kIdTerminal).value()}},
            2,
            Contendo};
}

// Checks a typed station id and fills in its two names. vIdParametroBalancaOld belongs to the
// caller and holds the last accepted id, so it must be kept between calls for the same row. An
// empty result means nothing to report, while a Recusa is returned for the caller to show instead
// of being raised here.
std::optional<Recusa> ProdutosTerminal::terminalExit(double& vIdParametroBalancaOld) {
    data::Field& estacao = terminais_.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA"));
    const auto limpa = [&] {
        terminais_.fieldByName(QStringLiteral("NOME_ALIAS")).setNull();
        terminais_.fieldByName(QStringLiteral("ESTACAO")).setNull();
        vIdParametroBalancaOld = 0;
    };
    // An empty or zero id is allowed and clears the names, but only while the record is being
    // edited, as fields cannot be written otherwise. The remembered id is reset in both cases.
    if (estacao.isNull() || estacao.asFloat() == 0) {
        if (terminais_.editing()) {
            limpa();
        }
        vIdParametroBalancaOld = 0;
        return std::nullopt;
    }
    const double id = estacao.asFloat();
    // Leaving the field unchanged costs no query and does not touch the record: with 12
    // remembered, 12 returns here and 15 goes on to the lookup.
    if (id == vIdParametroBalancaOld) {
        return std::nullopt;
    }
    bool achou = false;
    data::withQuery(db_,
                    QStringLiteral("SELECT PB.NOME_ALIAS, PB.ESTACAO\n"
                                   "  FROM VELTA_PCP.PARAMETRO_BALANCA PB\n"
                                   " WHERE PB.ID_PARAMETRO_BALANCA = :ID_PARAMETRO_BALANCA\n") +
                        kEstacaoLivre,
                    {{QStringLiteral("ID_PARAMETRO_BALANCA"), estacao.value()},
                     {QStringLiteral("TIPO"), terminais_.fieldByName(QStringLiteral("TIPO")).value(),
                      data::ParamType::Text},
                     {kIdProcessoLinha, terminais_.fieldByName(kIdProcessoLinha).value()},
                     {kIdTerminal, terminais_.fieldByName(kIdTerminal).value()}},
                    [&](data::Query& q) {
                        // No row has two causes, an unknown id or a station already used by
                        // another row of this step and side; the message below names both.
                        if (q.isEmpty()) {
                            return;
                        }
                        achou = true;
                        terminais_.fieldByName(QStringLiteral("NOME_ALIAS")).setValue(q.field(0).value());
                        terminais_.fieldByName(QStringLiteral("ESTACAO")).setValue(q.field(1).value());
                    });
    if (!achou) {
        // Clearing also sets the remembered id to 0, so leaving the field again with the same
        // wrong id repeats the lookup and the message. The id itself stays in the field for
        // correction.
        limpa();
        return Recusa{tr("Estação não cadastrada no Sistema ou já cadastrada para este processo!"),
                      MessageStyle::Warning, QStringLiteral("ID_PARAMETRO_BALANCA")};
    }
    // Remembered only after a successful lookup; set earlier, a refused id would be accepted on
    // the next exit.
    vIdParametroBalancaOld = id;
    return std::nullopt;
}

// Offers the products not yet linked to this station row; a product linked to another station is
// still offered.
LookupRequest ProdutosTerminal::pesquisaProduto() const {
    return {QStringLiteral(
                "SELECT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\",\n"
                "       P.CODIGO_UNIDADE_MEDIDA \"Und\"\n"
                "  FROM VELTA_VEN.PRODUTO P\n"
                " WHERE NOT EXISTS (SELECT 1 FROM VELTA_PCP.LINHA_PROC_TERMINAL_PRODUTO LTP\n"
                "                    WHERE LTP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                "                      AND LTP.ID_LINHA_PRODUCAO_PROC_TERM = :ID_LINHA_PRODUCAO_PROC_TERM)\n"
                " ORDER BY P.CODIGO_PRODUTO"),
            {{kIdTerminal, terminais_.fieldByName(kIdTerminal).value()}},
            2,
            Contendo};
}

// Links one product, given by its code, to the current station row and stores it at once. The list
// is opened first if needed, because a row can only be inserted into an open query.
void ProdutosTerminal::incluirProduto(const Variant& codigoProduto) {
    if (!Q_Produto.isActive()) {
        abrir();
    }
    Q_Produto.insert();
    // The caller passes the code the user sees, but the link is stored by SEQUENCIAL_PRODUTO, so
    // the code is translated first.
    Q_Produto.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
        .setValue(frame::BuscaValor(db_, QStringLiteral("VELTA_VEN.PRODUTO"),
                                    QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"),
                                    QString(), codigoProduto));
    Q_Produto.fieldByName(kIdTerminal).setValue(terminais_.fieldByName(kIdTerminal).value());
    // post also runs the after-post handler, so a database error while applying arrives here too.
    // The pending row is dropped before the error is passed on; left in the cache, it would be
    // sent again with the next product.
    try {
        Q_Produto.post();
    } catch (...) {
        Q_Produto.cancelUpdates();
        throw;
    }
    // The new row has no code, description or unit until the join is read again, and reopening
    // also puts it in its place by product code.
    abrir();
}

void ProdutosTerminal::excluirProduto() {
    if (Q_Produto.isActive() && !Q_Produto.isEmpty()) {
        Q_Produto.remove();
    }
}

// Sets only the key; the station id and product are filled in by incluirProduto after the insert.
void ProdutosTerminal::Q_ProdutoAfterInsert() {
    Q_Produto.fieldByName(QStringLiteral("ID_LINHA_PROC_TERMINAL_PRODUTO"))
        .setValue(frame::ProximaSequencia(db_, QStringLiteral("VELTA_PCP.SQ_LINHA_PROC_TERMINAL_PRODUTO")));
}

// Runs after posts and deletes, so neither incluirProduto nor excluirProduto has to apply anything
// itself.
void ProdutosTerminal::Q_ProdutoAfterPost() {
    Q_Produto.applyUpdates();
    Q_Produto.commitUpdates();
}

}  // namespace velta::production_line
