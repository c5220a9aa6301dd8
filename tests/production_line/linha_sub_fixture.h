#pragma once
// The rules of the rows under a line over a fresh demo database: a database component
// "Data_Base" on its own connection and the line's record as the register holds it (the line,
// its company and production warehouse with its name).

#include "data/database.h"
#include "data/query.h"
#include "production_line/linha_recusa.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace velta::production_line::test {

class LinhaSubTest : public velta::test::DatabaseTest {
  protected:
    void SetUp() override {
        base.open(QString::fromStdString(db.conninfo()));
        linha.setDatabase(&base);
        linha.setSql(
            QStringLiteral("select l.id_linha_producao, l.codigo_empresa, l.codigo_almoxarifado_producao,\n"
                           "       a.nome nome_almoxarifado_producao\n"
                           "  from velta_pcp.linha_producao l\n"
                           "  left join velta_mat.almoxarifado a on a.codigo_almoxarifado = "
                           "l.codigo_almoxarifado_producao\n"
                           " where l.id_linha_producao = :id"));
    }
    void abreLinha(int id) {
        linha.close();
        linha.param(QStringLiteral("id")).setValue(id);
        linha.open();
    }
    std::string scalar(const std::string& sql) const { return db.scalar(sql); }

    // The refusal a step throws (no screen listening), or an empty message when it passes.
    static Recusa recusaDe(const std::function<void()>& passo) {
        try {
            passo();
        } catch (const RegraRecusada& r) {
            return r.recusa();
        }
        return {};
    }

    data::Database base{QStringLiteral("Data_Base")};
    data::Query linha;
};

}  // namespace velta::production_line::test
