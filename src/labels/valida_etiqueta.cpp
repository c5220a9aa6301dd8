/*
 * Decides whether a label may be issued, by running checks over the label held in the context and
 * returning one verdict. For order lines a single statement first reads the server time, order,
 * lot, item and future-stock days into lida_; if it fails or does not apply, the checks run their
 * own queries. Failures go through falha, which lowers valida_ and shows the operator a message,
 * and later checks test valida_ before they speak. The server time has to be known before the date
 * checks. The run can also write: quantidadeOrdem closes an order item that the label overfills.
 * BuscarSaldoRastreio works out the balance of a tracked receipt and can also be called on its
 * own.
 */
#include "labels/valida_etiqueta.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "frame/shared_routines.h"
#include "labels/etiqueta.h"
#include "labels/label_context.h"
#include "labels/number_format.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace velta::labels {

using velta::data::Database;
using velta::data::DateTime;
using velta::data::NamedValue;
using velta::data::ParamType;
using velta::data::Query;
using velta::data::Variant;

namespace {

// Numbers in messages take the locale's decimal and group characters.
QString paraLocal(const QString& texto) {
    const QLocale local;
    QString r;
    r.reserve(texto.size());
    // Both separators are translated in one pass. Replacing dots and then commas over the whole
    // string would translate some characters twice: where the locale writes decimals with a comma
    // and groups with a dot, "1,234.5" has to become "1.234,5", with neither sign touched again.
    for (QChar c : texto) {
        if (c == u'.') {
            r += local.decimalPoint();
        } else if (c == u',') {
            r += local.groupSeparator();
        } else {
            r += c;
        }
    }
    return r;
}

QString numeroTexto(double v) {
    return paraLocal(decimalPlano(v));
}

// Numeric values pass through double and take the local separators. Other types keep their text as
// it is, so a key held as text does not have its dots or commas changed.
QString numeroTexto(const Variant& v) {
    return v.type() == Variant::Type::Float || v.type() == Variant::Type::Integer ? numeroTexto(v.toFloat())
                                                                                  : v.toString();
}

// The mask is written with the dot as decimal sign and the comma as group sign, whatever the
// locale; the result is localised afterwards. Literal text such as " Kg" comes through unchanged,
// but a dot or comma in the literal part of a mask would be translated too.
QString formatado(double v, const QString& mascara) {
    return paraLocal(formatarNumero(v, mascara));
}

QString dataCurta(const DateTime& d) {
    return d.toString(QString::fromLatin1(velta::data::kShortDateFormat));
}

// Remaining pieces of an order item: the heads that entered its order (deboning weighings,
// or carcasses of the slaughter day) times the item's traceability factor, less the pieces
// already boxed out of the product, out of its group and out of its composition.
const char* const kPecasRestantes = R"(select round(
         (cab.desossa_listada + cab.desossa_outras + cab.carcacas_classificadas + cab.carcacas_mercado_interno)
           * i.FATOR_RASTREABILIDADE_DESOSSA
         - (produto.quantidade + grupo.quantidade + composicao.maior + composicao.listada), 2) as QUANTIDADE_PC_RESTANTE
  from velta_pcp.item_tabela_pcp i
  join velta_ven.produto P on P.SEQUENCIAL_PRODUTO = i.SEQUENCIAL_PRODUTO
  join velta_pcp.tabela_pcp T on T.ID_TABELA_PCP = i.ID_TABELA_PCP
  join velta_pcp.linha_producao LP on LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
  cross join lateral (
    select coalesce(sum(le.QUANTIDADE), 0) as quantidade
      from velta_pcp.lote_entrada le
     where le.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO and le.ID_TABELA_PCP = i.ID_TABELA_PCP) produto
  cross join lateral (
    select round(coalesce(sum(le.QUANTIDADE / case when coalesce(II.FATOR_RASTREABILIDADE_DESOSSA, 1) = 0 then 1
                                                   else coalesce(II.FATOR_RASTREABILIDADE_DESOSSA, 1) end), 0)
                 * i.FATOR_RASTREABILIDADE_DESOSSA, 2) as quantidade
      from velta_pcp.lote_entrada le
      join velta_ven.produto PG on PG.SEQUENCIAL_PRODUTO = le.SEQUENCIAL_PRODUTO
      join velta_pcp.item_tabela_pcp II on II.ID_ITEM_TABELA_PCP = le.ID_ITEM_TABELA_PCP
                                       and II.ID_TABELA_PCP = i.ID_TABELA_PCP
                                       and II.SEQUENCIAL_PRODUTO = le.SEQUENCIAL_PRODUTO
     where le.ID_TABELA_PCP = i.ID_TABELA_PCP and PG.ID_GRUPO = P.ID_GRUPO
       and PG.SEQUENCIAL_PRODUTO <> P.SEQUENCIAL_PRODUTO) grupo
  cross join lateral (
    select coalesce((select max(s.quantidade)
                       from (select sum(le.QUANTIDADE) as quantidade
                               from velta_pcp.lote_entrada le
                               join velta_ven.produto PC on PC.SEQUENCIAL_PRODUTO = le.SEQUENCIAL_PRODUTO
                               join velta_pcp.familia_composicao_produto fc on fc.ID_GRUPO = PC.ID_GRUPO
                                                                          and fc.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
                              where le.ID_TABELA_PCP = i.ID_TABELA_PCP
                              group by le.SEQUENCIAL_PRODUTO) s), 0) as maior,
           coalesce((select sum(le.QUANTIDADE)
                       from velta_pcp.lote_entrada le
                       join velta_pcp.familia_composicao_produto fc on fc.SEQUENCIAL_PRODUTO = le.SEQUENCIAL_PRODUTO
                                                                  and fc.ID_GRUPO = P.ID_GRUPO
                      where le.ID_TABELA_PCP = i.ID_TABELA_PCP), 0) as listada) composicao
  cross join lateral (
    select (select count(*)
              from velta_pcp.ordem_producao op
              join velta_pec.pesagem_desossa pd on pd.ID_ORDEM_PRODUCAO = op.ID_ORDEM_PRODUCAO
              join velta_pcp.grupo_materia_prima gm on gm.SEQUENCIAL_PRODUTO = pd.SEQUENCIAL_PRODUTO
                                                   and gm.ID_GRUPO = P.ID_GRUPO
             where op.ID_TABELA_PCP = T.ID_TABELA_PCP and LP.TIPO_PROCESSO = 'D') as desossa_listada,
           (select count(*)
              from velta_pcp.ordem_producao op
              join velta_pec.pesagem_desossa pd on pd.ID_ORDEM_PRODUCAO = op.ID_ORDEM_PRODUCAO
             where op.ID_TABELA_PCP = T.ID_TABELA_PCP and LP.TIPO_PROCESSO = 'D'
               and not exists (select 1 from velta_pcp.grupo_materia_prima gm
                                where gm.SEQUENCIAL_PRODUTO = pd.SEQUENCIAL_PRODUTO and gm.ID_GRUPO = P.ID_GRUPO))
             as desossa_outras,
           (select count(*)
              from velta_pec.carcaca_pesagem cp
              join velta_pec.lote_abate la on la.ID_LOTE_ABATE = cp.ID_LOTE_ABATE
              join velta_pec.ordem_compra_gado oc on oc.ID_ORDEM_COMPRA_GADO = la.ID_ORDEM_COMPRA_GADO
              join velta_pec.registro_abate ra on ra.ID_LOTE_ABATE = cp.ID_LOTE_ABATE and ra.CARCACA = cp.CARCACA1
              join velta_ven.ordem_venda ov on ov.ID_ORDEM_VENDA = i.ID_ORDEM_VENDA
              join velta_pec.destino_abate da on da.ID_DESTINO_ABATE = ov.ID_DESTINO_ABATE
             where oc.DATA_ABATE = T.DATA_PROGRAMACAO and oc.CODIGO_EMPRESA = T.CODIGO_EMPRESA
               and LP.TIPO_PROCESSO = 'M'
               and ((da.MODELO_RASTREABILIDADE = 'N' and ra.RESULTADO_CLASSIFICACAO in ('EX', 'NR'))
                 or (da.MODELO_RASTREABILIDADE in ('S', 'B') and ra.RESULTADO_CLASSIFICACAO = 'EX')))
             as carcacas_classificadas,
           (select count(*)
              from velta_pec.carcaca_pesagem cp
              join velta_pec.lote_abate la on la.ID_LOTE_ABATE = cp.ID_LOTE_ABATE
              join velta_pec.ordem_compra_gado oc on oc.ID_ORDEM_COMPRA_GADO = la.ID_ORDEM_COMPRA_GADO
              join velta_pec.registro_abate ra on ra.ID_LOTE_ABATE = cp.ID_LOTE_ABATE and ra.CARCACA = cp.CARCACA1
              join velta_pec.destino_abate dd on dd.MERCADO_INTERNO = 1 and dd.TIPO_DESTINO = 'D'
             where i.ID_ORDEM_VENDA is null
               and oc.DATA_ABATE = T.DATA_PROGRAMACAO and oc.CODIGO_EMPRESA = T.CODIGO_EMPRESA
               and LP.TIPO_PROCESSO = 'M') as carcacas_mercado_interno) cab
 where i.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP and P.CODIGO_PRODUTO = :CODIGO_PRODUTO)";

// The weight that deboning weighings of return pieces brought into each production order of the
// programming, less the returns already booked on it; the largest comes first.
const char* const kSaldoRetorno = R"(select op.ID_ORDEM_PRODUCAO,
       coalesce((select sum(pd.PESO)
                   from velta_pec.pesagem_desossa pd
                   join velta_ven.produto pp on pp.SEQUENCIAL_PRODUTO = pd.SEQUENCIAL_PRODUTO
                  where pd.ID_ORDEM_PRODUCAO = op.ID_ORDEM_PRODUCAO
                    and pp.TIPO_PECA in (select pr.TIPO_PECA_RETORNO
                                           from velta_pcp.parametros_produto_retorno pr
                                           join velta_pcp.parametros pa on pa.ID_PARAMETROS = pr.ID_PARAMETROS
                                          where pa.CODIGO_EMPRESA = op.CODIGO_EMPRESA
                                            and pr.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)), 0)
       - coalesce((select sum(r.PESO_RETORNO) from VELTA_PEC.ENTRADA_DESOSSA_RETORNO r
                    where r.ID_ORDEM_PRODUCAO = op.ID_ORDEM_PRODUCAO), 0) as SALDO_RETORNO
  from velta_pcp.ordem_producao op
 where op.ID_TABELA_PCP = :ID_TABELA_PCP
 order by SALDO_RETORNO desc)";

// One object serves one validation. valida_ starts true and nothing raises it again, so a second
// executar on the same object would inherit the first verdict. The object keeps references to the
// context and its label, so both must outlive it.
class Validacao {
  public:
    explicit Validacao(ContextoValidacao& ctx) : ctx_(ctx), e_(ctx.etiqueta) {}

    // The order of the steps decides which message the operator sees, because a failure silences
    // the guarded checks after it. saldoRetorno is the exception: it depends on the return flag
    // alone and can add a message after an earlier refusal.
    bool executar() {
        // The combined read serves ordemLoteProduto and dataProducao. Origin "T" and the
        // operations "RE" and "RP" skip ordemLoteProduto, so for them lida_ stays empty and
        // dataProducao, when it applies, queries the days itself.
        if (e_.origemProcessoLinha != QLatin1String("T") && e_.operacaoProcessoTela != QLatin1String("RE") &&
            e_.operacaoProcessoTela != QLatin1String("RP")) {
            lida_ = lerDeUmaVez();
        }
        // The server's clock is used instead of the workstation's. The fallback query is not
        // wrapped by consultar, so an exception raised here leaves executar and reaches the caller
        // instead of becoming a refusal.
        agora_ = lida_ ? lida_->agora
                       : velta::data::queryValue(ctx_.db(), QStringLiteral("SELECT velta.sysdate() \"Data\""))
                             .toDateTime();
        // This runs before the branch on origin, so the piece balance is also tested for origin
        // "T" and for the operations "RE" and "RP" when its flag is on.
        pecasRastreadas();
        if (e_.origemProcessoLinha == QLatin1String("T")) {
            // Origin "T" has no order, lot or item checks; what it needs here is a factory code,
            // and that only if the bar code prints one.
            if (valida_ && e_.imprimeCodigoFabricaCodBar && e_.codigoFabricaCodBar.isEmpty()) {
                falha(QStringLiteral("É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de "
                                     "Produção! Linha código => ") +
                          numeroTexto(e_.idLinhaProducao),
                      20);
            }
        } else if (e_.operacaoProcessoTela != QLatin1String("RE") &&
                   e_.operacaoProcessoTela != QLatin1String("RP")) {
            ordemLoteProduto();
        }
        dataProducao();
        // This test does not depend on validarDataValidade, which governs dataProducao alone. The
        // comparison is made against the full current time, not the start of the day: at 08:00, an
        // expiry stored as 00:00 of the same day is already earlier and is refused.
        if (valida_ && e_.dataValidade < agora_) {
            falha(QStringLiteral("Data de Validade(") + dataCurta(e_.dataValidade) +
                      QStringLiteral(") inválida!!"),
                  20);
        }
        // Yield control applies to origin "D" alone. Of the two checks that depend on it, the
        // started-order check is skipped for "RE" but still made for "RP", and the parameter check
        // is made when producao is 1.
        const bool rendimento = e_.utilizaRendimento && e_.origemProcessoLinha == QLatin1String("D");
        if (valida_ && rendimento && e_.operacaoProcessoTela != QLatin1String("RE")) {
            ordemIniciada();
        }
        if (valida_ && rendimento && e_.producao == 1) {
            parametroRendimento();
        }
        if (valida_ && !e_.idRastreioOrigem.isNull()) {
            saldoRastreio();
        }
        // A return label needs a started order whether or not yield control is on. With yield
        // control and origin "D" the same query may therefore run twice in one validation, which
        // changes nothing because it only reads.
        if (valida_ && e_.etiquetaRetornoMateriaPrima) {
            ordemIniciada();
        }
        // valida_ is not tested here, so the return balance is queried and reported even when the
        // label has already been refused.
        if (e_.etiquetaRetornoMateriaPrima) {
            saldoRetorno();
        }
        return valida_;
    }

  private:
    // What the checks of an order line read, in one statement: the server's time, the order,
    // the lot, the order item of the product and the product's future-stock days. Each value is
    // what the check's own statement gives (the keys of the order and the lot sent untyped, as
    // the lookup routine sends them); when the statement fails, each check reads its own.
    struct Leitura {
        DateTime agora;
        // Null when the order key matches no row, which ordemLoteProduto reports as an order not
        // informed. The lot below follows the same rule.
        Variant ordem;
        Variant lote;
        // Tells a missing order item from one whose situation is blank. situacaoItem applies its
        // rules to an item that was found and lets a missing one pass.
        bool itemAchado = false;
        QString situacao;
        double produzida = 0;
        // Null when no product, warehouse and parameter row match; dataProducao then has no limit
        // to apply and skips its test.
        Variant dias;
    };

    // Returns the whole reading or nothing, so a check never mixes values from the combined
    // statement with defaults left by a partial failure.
    std::optional<Leitura> lerDeUmaVez() {
        Database& db = ctx_.db();
        std::optional<Leitura> r;
        try {
            db.guarded([&] {
                Query q(&db);
                // The one-row table "um" with a left join on true guarantees one result row even
                // when the item does not exist; an inner join would lose the time, order and lot
                // along with it. The "limit 1" in the scalar subqueries keeps a second match from
                // turning into an error. The columns are read by position below, so the select
                // list and the field numbers must change together.
                q.setSql(QStringLiteral(
                    "select velta.sysdate() as agora, "
                    "(select ID_TABELA_PCP from VELTA_PCP.TABELA_PCP where ID_TABELA_PCP = :ordem limit 1) "
                    "as "
                    "ordem, "
                    "(select Numero_Lote from VELTA_PCP.PARAMETRO_LOTE where Numero_Lote = :lote limit 1) as "
                    "lote, "
                    "i.achado, i.situacao, i.quantidade_produzida, "
                    "(select coalesce(p.dias_futuros_estoque, 0) from velta_ven.produto pr, "
                    "velta_mat.almoxarifado a, velta_mat.parametro_materiais p "
                    "where p.codigo_empresa = a.codigo_empresa and a.codigo_almoxarifado = "
                    "pr.codigo_almoxarifado "
                    "and pr.codigo_produto = :codigo_produto limit 1) as dias "
                    "from (select 1) um left join lateral ("
                    "select true as achado, i.situacao, i.quantidade_produzida from "
                    "velta_pcp.item_tabela_pcp i "
                    "join velta_ven.produto p on p.sequencial_produto = i.sequencial_produto "
                    "where i.id_item_tabela_pcp = :id_item_tabela_pcp and p.codigo_produto = :codigo_produto "
                    "limit 1) i on true"));
                // The keys go as text and no parameter type is set for them, unlike the item and
                // product parameters below, which declare theirs.
                auto semTipo = [](const Variant& v) {
                    return Variant(v.isNull() ? QString() : v.toString());
                };
                q.param(QStringLiteral("ordem")).setValue(semTipo(e_.idTabelaPcp));
                q.param(QStringLiteral("lote")).setValue(semTipo(Variant(e_.numeroLote)));
                velta::data::Param& item = q.param(QStringLiteral("id_item_tabela_pcp"));
                item.setType(ParamType::Float);
                item.setValue(e_.idItemTabelaPcp);
                // The name :codigo_produto occurs twice in the statement, in the days subquery and
                // in the item subquery; this one setting serves both.
                velta::data::Param& produto = q.param(QStringLiteral("codigo_produto"));
                produto.setType(ParamType::Text);
                produto.setValue(Variant(e_.codigoProduto));
                q.open();
                Leitura l;
                l.agora = q.field(0).value().toDateTime();
                l.ordem = q.field(1).value();
                l.lote = q.field(2).value();
                // "achado" is the constant true inside the lateral subquery, so it is null exactly
                // when the left join found no item.
                l.itemAchado = !q.field(3).isNull();
                l.situacao = q.field(4).asString();
                l.produzida = q.field(5).asFloat();
                l.dias = q.field(6).value();
                r = l;
            });
        } catch (const velta::data::DatabaseError&) {
            // Clears the reading too when the error comes from guarded itself after the lambda has
            // already stored a result.
            r.reset();
        }
        return r;
    }

    // Lowers the verdict before showing the message. It does not test valida_ itself: callers do
    // that first when an earlier refusal should keep them quiet.
    void falha(const QString& mensagem, int tamanhoFonte) {
        valida_ = false;
        ctx_.mostrar(mensagem, tamanhoFonte, true);
    }

    // Runs a check's statements; a database error leaves the outcome unset (the check's own
    // rule then decides). Inside a transaction they run under a savepoint.
    template <typename T>
    std::optional<T> consultar(const std::function<T(Database&)>& fn) {
        Database& db = ctx_.db();
        // An empty optional means a DatabaseError, which is different from a null Variant returned
        // by a query that worked. The callers choose what failure means. pecasRastreadas, the
        // order and lot lookups and the language check refuse the label; quantidadeOrdem,
        // dataProducao, ordemIniciada, parametroRendimento and saldoRetorno let it pass.
        // Exceptions of other types are not caught here.
        std::optional<T> r;
        try {
            db.guarded([&] { r = fn(db); });
        } catch (const velta::data::DatabaseError&) {
            r.reset();
        }
        return r;
    }

    // The reverse of consultar: an empty result means success, and a value is the text of the
    // error to show. situacaoItem uses it because there a failed read must refuse the label and
    // tell the operator why.
    std::optional<QString> erroBanco(const std::function<void(Database&)>& fn) {
        Database& db = ctx_.db();
        try {
            db.guarded([&] { fn(db); });
        } catch (const velta::data::DatabaseError& err) {
            return textoFalha(err, QStringLiteral("validation"));  // an outage in the operator's language
        }
        return std::nullopt;
    }

    void pecasRastreadas() {
        if (!e_.validaPcPrdRastreabilidade) {
            return;
        }
        // The balance is heads times the item's factor, less what is already boxed. With 100
        // heads, factor 2 and 150 pieces of the product boxed, 100 * 2 - 150 leaves 50. Boxes of
        // other products in the group are first divided by their own factor and multiplied by this
        // one, so 10 pieces at factor 1 take another 20 and leave 30. For the composition, the
        // largest sum among its products and the sum of the listed products are both subtracted.
        std::optional<double> restantes = consultar<double>([&](Database& db) {
            return velta::data::queryValue(db, QString::fromUtf8(kPecasRestantes),
                                           {NamedValue{QStringLiteral("ID_ITEM_TABELA_PCP"),
                                                       e_.idItemTabelaPcp, ParamType::Float},
                                            NamedValue{QStringLiteral("CODIGO_PRODUTO"),
                                                       Variant(e_.codigoProduto), ParamType::Text}})
                .toFloat();
        });
        if (!restantes) {
            valida_ = false;  // silent: the balance could not be computed
            return;
        }
        // Dereferences the balance, so it may be called only after the empty case above has
        // returned.
        auto mensagem = [&](double informada) {
            return QStringLiteral(
                       "Rastreabilidade Ativada para esta OP!\r\rQuantidade de Peças informada (") +
                   numeroTexto(informada) + QStringLiteral(") ultrapassou a quantidade restante possível(") +
                   numeroTexto(*restantes) +
                   QStringLiteral(") em Relação a Matéria Prima que Entrou na Produção!");
        };
        // A return label is measured by the number of labels, other labels by their pieces. A
        // quantity equal to the balance passes: with 50 remaining, 50 is accepted and 51 refused.
        if (e_.etiquetaRetornoMateriaPrima) {
            if (*restantes < e_.qtdEtiquetas) {
                falha(mensagem(e_.qtdEtiquetas), 18);
            }
        } else if (*restantes < e_.qtdPC) {
            falha(mensagem(e_.qtdPC), 18);
        }
    }

    // Runs from missing input, through quantities and weights, to the state of the order item. The
    // step that can write, quantidadeOrdem, comes after the input and situation checks, so a label
    // refused by those leaves the item untouched.
    void ordemLoteProduto() {
        // Looks a key up by its own column, which makes it an existence test. A database error
        // becomes a null Variant, so it ends in the same refusal as a key that does not exist.
        auto busca = [&](const QString& tabela, const QString& coluna, const Variant& chave) {
            std::optional<Variant> v = consultar<Variant>([&](Database& db) {
                return velta::frame::BuscaValor(db, tabela, coluna, coluna, {}, chave);
            });
            return v.value_or(Variant{});
        };
        const Variant ordem = lida_ ? lida_->ordem
                                    : busca(QStringLiteral("VELTA_PCP.TABELA_PCP"),
                                            QStringLiteral("ID_TABELA_PCP"), e_.idTabelaPcp);
        const Variant lote = lida_ ? lida_->lote
                                   : busca(QStringLiteral("VELTA_PCP.PARAMETRO_LOTE"),
                                           QStringLiteral("Numero_Lote"), Variant(e_.numeroLote));
        if (valida_ && ordem.isNull()) {
            falha(QStringLiteral("Ordem de Produção não informada!\rÉ necessário Informar!"), 24);
        }
        if (valida_ && lote.isNull()) {
            falha(QStringLiteral("Informe o Lote!"), 35);
        }
        if (valida_ && e_.codigoProduto.trimmed().isEmpty()) {
            falha(QStringLiteral("Informe o Produto!"), 35);
        }
        if (valida_ && e_.qtdPC == 0) {
            falha(QStringLiteral("Informe a Quantidade de Peças!"), 35);
        }
        if (valida_ && e_.validaTara && e_.tara < 0) {
            falha(QStringLiteral("Tara inválida, não pode ser negativa!"), 30);
        }
        if (valida_ && e_.validaPeso && e_.pesoLiquido == 0) {
            falha(QStringLiteral("Peso inválido!\rPeso 0(zerado)!"), 30);
        }
        // The limits are inclusive and each has its own flag. With a minimum of 4 and a maximum of
        // 6, boxes of 4, 5 and 6 pieces pass, while 3 and 7 are refused.
        if (valida_ && e_.validaQtdMinima && e_.qtdPC < e_.qtdPcMinima) {
            falha(QStringLiteral(
                      "Quantidade inferior à quantidade mínima exigida para cada caixa!\r( Mínimo: ") +
                      QString::number(e_.qtdPcMinima) + QStringLiteral(" )"),
                  20);
        }
        if (valida_ && e_.validaQtdMaxima && e_.qtdPC > e_.qtdPcMaxima) {
            falha(QStringLiteral(
                      "Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: ") +
                      QString::number(e_.qtdPcMaxima) + QStringLiteral(" )"),
                  20);
        }
        if (valida_) {
            situacaoItem();
        }
        if (valida_ && e_.OrdemProducaoGenerica) {
            quantidadeOrdem();
        }
        // Requires a description of the product in the label's language. A null language produces
        // the condition "ID_IDIOMA = NULL", which in SQL matches no row, so the label is refused
        // just as for a language that is not registered. A failed query is refused with the same
        // message.
        if (valida_ && e_.validaIdiomaProduto) {
            // The language is a number: it goes into the condition as one, never as text.
            const QString idioma =
                e_.idIdioma.isNull() ? QStringLiteral("NULL") : decimalPlano(e_.idIdioma.toFloat());
            std::optional<Variant> descricao = consultar<Variant>([&](Database& db) {
                return velta::frame::BuscaValor(
                    db, QStringLiteral("VELTA_VEN.PRODUTO_PCP"), QStringLiteral("DESCRICAO"),
                    QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("ID_IDIOMA = ") + idioma,
                    Variant(e_.sequencialProduto));
            });
            if (!descricao || descricao->isNull()) {
                falha(QStringLiteral("Idioma não cadastrado para o produto selecionado!"), 20);
            }
        }
        // Both ends of the range are accepted. Between 20.000 and 25.000, a net weight of 20.000
        // passes and 19.999 is refused. The message shows three decimals.
        if (valida_ && e_.validaPesoMinimoMaximo &&
            (e_.pesoLiquido < e_.pesoMinimo || e_.pesoLiquido > e_.pesoMaximo)) {
            falha(QStringLiteral("Peso inválido!\rDeve estar entre ") +
                      formatado(e_.pesoMinimo, QStringLiteral("0.000 Kg")) + QStringLiteral(" e ") +
                      formatado(e_.pesoMaximo, QStringLiteral("0.000 Kg")),
                  23);
        }
    }

    // Refuses an item that is paused ("P"), concluded ("C") or already has manually booked
    // production. An item that is not found passes. The values come from the combined reading when
    // there is one, otherwise from a query with the same joins and filters, so a change to the
    // filter belongs in both statements.
    void situacaoItem() {
        QString situacao;
        double produzida = 0;
        bool achou = false;
        std::optional<QString> erro;
        if (lida_) {
            achou = lida_->itemAchado;
            situacao = lida_->situacao;
            produzida = lida_->produzida;
        } else {
            erro = erroBanco([&](Database& db) {
                velta::data::withQuery(
                    db,
                    QStringLiteral(
                        "select i.situacao, i.quantidade_produzida from velta_pcp.item_tabela_pcp i "
                        "join velta_ven.produto p on p.sequencial_produto = i.sequencial_produto "
                        "where i.id_item_tabela_pcp = :id_item_tabela_pcp and p.codigo_produto = "
                        ":codigo_produto"),
                    {NamedValue{QStringLiteral("id_item_tabela_pcp"), e_.idItemTabelaPcp, ParamType::Float},
                     NamedValue{QStringLiteral("codigo_produto"), Variant(e_.codigoProduto),
                                ParamType::Text}},
                    [&](Query& q) {
                        if (q.isEmpty()) {
                            return;
                        }
                        q.first();
                        achou = true;
                        situacao = q.field(0).asString();
                        produzida = q.field(1).asFloat();
                    });
            });
        }
        // An error can be present only on the path that queried here. It is tested first because
        // the other variables then still hold their initial values.
        if (erro) {
            falha(*erro, 12);
        } else if (achou && situacao == QLatin1String("P")) {
            falha(QStringLiteral("Item em Pausa!"), 35);
        } else if (achou && situacao == QLatin1String("C")) {
            falha(QStringLiteral("Item já concluído!"), 35);
        } else if (achou && produzida > 0) {
            falha(QStringLiteral(
                      "Operação não permitida! Já existe lançamento de produção manual para este produto ") +
                      e_.codigoProduto + QStringLiteral(" e OP ") + numeroTexto(e_.idTabelaPcp) +
                      QStringLiteral(" !"),
                  18);
        }
    }

    // Closes the order item that this label overfills (a return label is refused as well).
    void quantidadeOrdem() {
        // The limit is the programmed quantity raised by the tolerance as a percentage: 1000 with
        // a tolerance of 5.0 gives 1050. The statement starts from the booked lots, so with none
        // booked there is no row, aberto stays false and the item is not closed by this label.
        std::optional<bool> excede = consultar<bool>([&](Database& db) {
            bool aberto = false;
            double caixas = 0;
            double peso = 0;
            double produzir = 0;
            velta::data::withQuery(
                db,
                QStringLiteral(
                    "select count(*) as caixas, sum(l.peso) as peso, i.situacao, "
                    "i.quantidade_produzir * (1 + coalesce(i.tolerancia, 0) / 100) as quantidade_produzir "
                    "from velta_pcp.lote_entrada l "
                    "join velta_pcp.item_tabela_pcp i on i.id_item_tabela_pcp = l.id_item_tabela_pcp "
                    "join velta_ven.produto p on p.sequencial_produto = l.sequencial_produto "
                    "where l.id_tabela_pcp = :id_tabela_pcp and l.id_item_tabela_pcp = :id_item_tabela_pcp "
                    "and p.codigo_produto = :codigo_produto "
                    "group by i.situacao, i.quantidade_produzir, i.tolerancia"),
                {NamedValue{QStringLiteral("id_tabela_pcp"), e_.idTabelaPcp, ParamType::Float},
                 NamedValue{QStringLiteral("id_item_tabela_pcp"), e_.idItemTabelaPcp, ParamType::Float},
                 NamedValue{QStringLiteral("codigo_produto"), Variant(e_.codigoProduto), ParamType::Text}},
                [&](Query& q) {
                    if (q.isEmpty()) {
                        return;
                    }
                    q.first();
                    aberto = q.fieldByName(QStringLiteral("situacao")).asString() == QLatin1String("A");
                    caixas = q.fieldByName(QStringLiteral("caixas")).asFloat();
                    peso = q.fieldByName(QStringLiteral("peso")).asFloat();
                    produzir = q.fieldByName(QStringLiteral("quantidade_produzir")).asFloat();
                });
            // Items in a situation other than "A" are left as they are, and so is the case of no
            // row.
            if (!aberto) {
                return false;
            }
            const bool retorno = e_.etiquetaRetornoMateriaPrima;
            // Products measured in "U" are counted in boxes, so the label adds 1, or its number of
            // labels for a return; other units add weight. With a limit of 1050 and 1040 booked, a
            // label of 10 reaches 1050 and passes, while one of 12 gives 1052 and closes the item.
            const double total = e_.unidadeMedidaProduto != QLatin1String("U")
                                     ? peso + (retorno ? e_.pesoRetornoMateriaPrima : e_.pesoLiquido)
                                     : caixas + (retorno ? e_.qtdEtiquetas : 1);
            if (!(produzir < total)) {
                return false;
            }
            // The update shares the guarded call with the read. If it fails, consultar returns
            // empty and value_or below treats the label as not overfilling the item.
            velta::data::executeSql(
                db,
                QStringLiteral("update velta_pcp.item_tabela_pcp set situacao = 'C' "
                               "where id_item_tabela_pcp = :id_item_tabela_pcp "
                               "and sequencial_produto = :sequencial_produto"),
                {NamedValue{QStringLiteral("id_item_tabela_pcp"), e_.idItemTabelaPcp, ParamType::Float},
                 NamedValue{QStringLiteral("sequencial_produto"), Variant(e_.sequencialProduto),
                            ParamType::Float}});
            return true;
        });
        // An ordinary label that overfills the item is still accepted here. Once the item is
        // marked "C", the next label for it is stopped by situacaoItem.
        if (excede.value_or(false) && e_.etiquetaRetornoMateriaPrima) {
            falha(QStringLiteral("Peso do retorno Matéria-Prima, ultrapassou o item programado na OP!"), 35);
        }
    }

    void dataProducao() {
        if (!valida_ || !e_.validarDataValidade) {
            return;
        }
        std::optional<Variant> dias =
            lida_ ? std::optional<Variant>(lida_->dias) : consultar<Variant>([&](Database& db) {
                return velta::data::queryValue(
                    db,
                    QStringLiteral("select coalesce(p.dias_futuros_estoque, 0) from velta_ven.produto pr, "
                                   "velta_mat.almoxarifado a, velta_mat.parametro_materiais p "
                                   "where p.codigo_empresa = a.codigo_empresa "
                                   "and a.codigo_almoxarifado = pr.codigo_almoxarifado "
                                   "and pr.codigo_produto = :codigo_produto"),
                    {NamedValue{QStringLiteral("codigo_produto"), Variant(e_.codigoProduto),
                                ParamType::Text}});
            });
        // No limit configured, or a failed read, means no test; the production date is then
        // accepted.
        if (!dias || dias->isNull()) {
            return;
        }
        // Both sides are reduced to whole days so the hour does not matter. With a current day
        // count of 45000.6 and 5 future days, the floor of 45005.6 is 45005: production on day
        // 45005 passes and on day 45006 is refused.
        const DateTime maior = DateTime::fromDayCount(std::floor(agora_.dayCount() + dias->toFloat()));
        if (maior < e_.dataProducao.startOfDay()) {
            falha(QStringLiteral("Data de Produção(") + dataCurta(e_.dataProducao) +
                      QStringLiteral(") inválida!!\rA maior data possível setada nos parâmetros de Materiais "
                                     "(parâmetro \"Dias Futuro Estoque\") é ") +
                      dataCurta(maior) +
                      QStringLiteral(
                          ".\rAltere o parâmetro ou modifique a data de produção na Ordem de Produção."),
                  20);
        }
    }

    void ordemIniciada() {
        std::optional<QString> situacao = consultar<QString>([&](Database& db) {
            return velta::data::queryValue(
                       db,
                       QStringLiteral("SELECT /*PRG #8214*/ "
                                      "substr(velta_pcp.pkg_historico_horas_tabela_pcp__situacao_tabela_pcp("
                                      ":id_tabela_pcp),1,30) situacao"),
                       {NamedValue{QStringLiteral("id_tabela_pcp"), e_.idTabelaPcp, ParamType::Float}})
                .toString();
        });
        // The situation is text computed by a database function and must match "Iniciada" exactly,
        // including case. If the function cannot be called, the label passes this check.
        if (situacao && *situacao != QLatin1String("Iniciada")) {
            falha(QStringLiteral("Ordem de Produção não Iniciada pelo Controle de Produção!"), 25);
        }
    }

    void parametroRendimento() {
        // Follows the product to its group, the family, the family's raw materials and a product
        // made of that material. One complete path is enough, hence "limit 1"; a break in the
        // chain gives no row, which is read as a null value.
        std::optional<bool> existe = consultar<bool>([&](Database& db) {
            return !velta::data::queryValue(
                        db,
                        QStringLiteral(
                            "select 1 from velta_ven.produto p "
                            "join velta_pcp.grupo g on g.id_grupo = p.id_grupo "
                            "join velta_pcp.familia f on f.id_familia = g.id_familia "
                            "join velta_pcp.familia_materia_prima mp on mp.id_familia = f.id_familia "
                            "join velta_mat.material m on m.codigo_material = mp.codigo_material "
                            "join velta_ven.produto pmp on pmp.codigo_material = m.codigo_material "
                            "where p.sequencial_produto = :sequencial_produto limit 1"),
                        {NamedValue{QStringLiteral("sequencial_produto"), Variant(e_.sequencialProduto),
                                    ParamType::Float}})
                        .isNull();
        });
        if (existe && !*existe) {
            falha(
                QStringLiteral("Rendimento ativado!!!\rProduto ") + e_.codigoProduto.trimmed() +
                    QStringLiteral(" não possui \"parâmetro de rendimento\" cadastrado.\rProcesso abortado!"),
                25);
        }
    }

    void saldoRastreio() {
        TRastreioOrigem r;
        // This call is not wrapped by consultar, so a database error leaves the validation as an
        // exception.
        BuscarSaldoRastreio(ctx_.db(), r, e_.idRastreioOrigem.toFloat());
        // The label's weights are compared with the balance as kilograms, so products in other
        // units skip the check. The unit is upper-cased first, so "kg" and "Kg" count as well.
        if (velta::frame::upperAscii(r.unidadeMedida) != QLatin1String("KG")) {
            return;
        }
        // Both branches ask whether the weight exceeds the balance, using the returned weight for
        // a return label and the net weight otherwise. With 500.00 received and 480.00 produced,
        // 20.00 still passes and 20.01 is refused.
        const bool insuficiente = e_.etiquetaRetornoMateriaPrima
                                      ? r.saldoProduzir < e_.pesoRetornoMateriaPrima
                                      : e_.pesoLiquido > r.saldoProduzir;
        if (insuficiente) {
            falha(QStringLiteral("Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: ") +
                      formatado(r.pesoRecepcionado, QStringLiteral("#####0.00")) +
                      QStringLiteral(" Kg, Quantidade Produzida ") +
                      formatado(r.pesoProduzido, QStringLiteral("#####0.00")) +
                      QStringLiteral(" Kg. Ordem de Recebimento ") + numeroTexto(r.idOrdemRecebimento) +
                      QStringLiteral(" de ") + dataCurta(r.dataRecebimento) +
                      QStringLiteral(" ID. Rastreio: ") + numeroTexto(r.idRastreioOrigem),
                  18);
        }
    }

    void saldoRetorno() {
        // Rows arrive with the largest balance first and only that one is used, so a return has to
        // fit within a single production order. With balances of 50 and 30, a return of 60 is
        // refused although the sum is 80. No production order leaves the value null, and the label
        // then passes.
        std::optional<Variant> saldo = consultar<Variant>([&](Database& db) {
            Variant v;
            velta::data::withQuery(
                db, QString::fromUtf8(kSaldoRetorno),
                {NamedValue{QStringLiteral("SEQUENCIAL_PRODUTO"), Variant(e_.sequencialProduto),
                            ParamType::Float},
                 NamedValue{QStringLiteral("ID_TABELA_PCP"), e_.idTabelaPcp, ParamType::Float}},
                [&](Query& q) {
                    if (!q.isEmpty()) {
                        q.first();
                        v = Variant(q.fieldByName(QStringLiteral("SALDO_RETORNO")).asFloat());
                    }
                });
            return v;
        });
        // The message gives the missing amount, not the balance: a return of 60 against 50 shows
        // 10.000. A balance that comes out at exactly zero is enough.
        if (saldo && !saldo->isNull() && saldo->toFloat() - e_.pesoRetornoMateriaPrima < 0) {
            falha(QStringLiteral(
                      "Atenção! Não há saldo para realizar o Retorno de Estoque. Para esta operação é "
                      "necessário que exista ao menos ") +
                      formatado(e_.pesoRetornoMateriaPrima - saldo->toFloat(), QStringLiteral("#,##0.000")) +
                      QStringLiteral("Kg lançados na Entrada da Produção !"),
                  25);
        }
    }

    ContextoValidacao& ctx_;
    // Const because the checks judge the label without changing it; the effects of a validation
    // are the messages and the closing of the order item.
    const TEtiqueta& e_;
    // Server time, set by executar before the checks that compare dates.
    DateTime agora_;
    std::optional<Leitura> lida_;  // read in one statement; none: each check reads its own
    bool valida_ = true;
};

}  // namespace

// Adds up the lots linked to one tracked receipt in two groups. Lots with a receipt item count as
// received; lots without one count as produced if they belong to an order table and are not a
// return. Lots of 300 and 200 received, 120 produced and 30 returned give 500, 120 and a balance
// of 380. Database errors are left to the caller.
void BuscarSaldoRastreio(Database& db, TRastreioOrigem& rastreio, double idRastreioOrigem) {
    // Cleared before the query so that values from an earlier call do not survive when nothing is
    // found.
    rastreio = TRastreioOrigem{};
    velta::data::withQuery(
        db,
        QStringLiteral(
            "select i.id_recepcao_item_rastreado, r.id_recepcao_produto, r.data_recepcao, "
            "pr.codigo_unidade_medida, pr.codigo_produto, substr(pr.descricao, 1, 40) as descricao, "
            "i.codigo_sif, "
            "i.tipo_certificado, i.documento_certificado, i.data_producao, i.data_validade, i.lote, "
            "coalesce(sum(case when l.id_item_recepcao_produto is not null then l.peso end), 0) as "
            "peso_recepcionado, "
            "coalesce(sum(case when l.id_item_recepcao_produto is null and l.id_tabela_pcp is not null "
            "and l.id_item_lote_devolucao is null then l.peso end), 0) as peso_produzido "
            "from velta_pcp.recepcao_item_rastreado i, velta_ven.recepcao_produto r, velta_ven.produto pr, "
            "velta_pcp.lote_entrada l "
            "where r.id_recepcao_produto = i.id_recepcao_produto and pr.sequencial_produto = "
            "i.sequencial_produto "
            "and l.id_rastreio_origem = i.id_recepcao_item_rastreado and coalesce(i.ignorar_recepcao, 0) = 0 "
            "and i.id_recepcao_item_rastreado = :id_recepcao_item_rastreado "
            "group by i.id_recepcao_item_rastreado, r.id_recepcao_produto, r.data_recepcao, "
            "pr.codigo_unidade_medida, "
            "pr.codigo_produto, pr.descricao, i.codigo_sif, i.tipo_certificado, i.documento_certificado, "
            "i.data_producao, i.data_validade, i.lote"),
        {NamedValue{QStringLiteral("id_recepcao_item_rastreado"), Variant(idRastreioOrigem),
                    ParamType::Float}},
        [&](Query& q) {
            // There is no row when the receipt does not exist, is marked to be ignored or has no
            // lots linked to it; the caller then gets the cleared structure.
            if (q.isEmpty()) {
                return;
            }
            q.first();
            rastreio.idOrdemRecebimento = q.fieldByName(QStringLiteral("id_recepcao_produto")).asFloat();
            rastreio.idRastreioOrigem = idRastreioOrigem;
            rastreio.dataRecebimento = q.fieldByName(QStringLiteral("data_recepcao")).asDateTime();
            rastreio.pesoRecepcionado = q.fieldByName(QStringLiteral("peso_recepcionado")).asFloat();
            rastreio.pesoProduzido = q.fieldByName(QStringLiteral("peso_produzido")).asFloat();
            // Not limited at zero: if more was produced than received, the balance is negative and
            // saldoRastreio refuses a label of positive weight.
            rastreio.saldoProduzir = rastreio.pesoRecepcionado - rastreio.pesoProduzido;
            rastreio.unidadeMedida = q.fieldByName(QStringLiteral("codigo_unidade_medida")).asString();
        });
}

// The checker is a temporary, so repeated calls start with a clean verdict and read the database
// again. Validating may show messages and close an order item, so it is not a free query to
// repeat.
bool ValidarEtiqueta(ContextoValidacao& ctx) {
    return Validacao(ctx).executar();
}

}  // namespace velta::labels
