#pragma once
// DataSource: the link between one Query and the controls and grids that show it.
// Controls never watch the query themselves: they listen to its data source, which
// relays the query's notifications as Qt signals.

#include "data/query.h"

#include <QObject>

namespace velta::ui {

class DataSource : public QObject, public data::QueryObserver {
    Q_OBJECT
  public:
    explicit DataSource(QObject* parent = nullptr, data::Query* query = nullptr);
    ~DataSource() override;

    data::Query* dataSet() const { return query_; }
    // The query behind a data source that may be gone (a QPointer reads as nullptr then):
    // the pointer is read once, so the check and the use see the same object.
    static data::Query* dataSetOf(const DataSource* source) {
        return source != nullptr ? source->query_ : nullptr;
    }
    void setDataSet(data::Query* query);

    // The field of the current record, or nullptr when the query is closed or lacks it.
    data::Field* field(const QString& name) const;

    // Puts the query into edit state when it browses a record (what typing into a
    // bound control does); true when the query can take a value now.
    bool ensureEditing();

    void queryChanged(data::Query& q, Change change) override;

  signals:
    void changed(velta::data::QueryObserver::Change change);
    void dataSetReplaced();

  private:
    data::Query* query_ = nullptr;
};

}  // namespace velta::ui
