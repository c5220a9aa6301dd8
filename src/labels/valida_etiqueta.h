#pragma once
// Validation of a label before its box is created: the production order and its item, the
// lot, the product, piece and weight limits, the production and expiry dates, the yield
// set-up of deboning lines, the traced raw material and the raw-material return balance.
// A failing check shows its message (always with the error sound) and makes the label
// invalid; most later checks then no longer run. The checks only read the database, except
// that an order item the label overfills is closed.

#include "data/variant.h"
#include "labels/printer.h"

#include <QString>

#include <functional>

namespace velta::data {
class Database;
}

namespace velta::labels {

struct TEtiqueta;

// The stock balance of a traced receipt item.
struct TRastreioOrigem {
    double idOrdemRecebimento = 0;  // the receipt (velta_ven.recepcao_produto)
    velta::data::DateTime dataRecebimento;
    double idRastreioOrigem = 0;  // the traced receipt item
    double pesoRecepcionado = 0;  // kg received
    double pesoProduzido = 0;     // kg already produced from it
    double saldoProduzir = 0;     // received - produced
    QString unidadeMedida;        // unit of the received product
};

// Fills rastreio with the balance of the traced receipt item; all zero and an empty unit when
// the item is unknown or ignored. Raises velta::data::DatabaseError.
void BuscarSaldoRastreio(velta::data::Database& db, TRastreioOrigem& rastreio, double idRastreioOrigem);

// What the checks need from the label thread.
struct ContextoValidacao {
    // The thread's connection; asked again after every message (the thread gives its
    // connection back while the user reads one).
    std::function<velta::data::Database&()> db;
    const TEtiqueta& etiqueta;
    MessageSink mostrar;  // the thread's ExibirMensagem
};

// Runs the ten checks in order; the result is the thread's validouEtq. Database errors are
// handled per check (ignored, a silent invalid label, or shown with their text); an error of
// the traced receipt balance is raised (velta::data::DatabaseError).
bool ValidarEtiqueta(ContextoValidacao& ctx);

}  // namespace velta::labels
