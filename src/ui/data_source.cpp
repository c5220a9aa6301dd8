/*
 * Observes one query at a time and passes its notifications on as the changed signal, while
 * controls come here for fields and for edit state. The query is not owned, but the destructor
 * still calls it to unregister, so it must outlive this object or be detached first with
 * setDataSet(nullptr).
 */
#include "ui/data_source.h"

namespace velta::ui {

using data::DataSetState;

DataSource::DataSource(QObject* parent, data::Query* query) : QObject(parent) {
    setDataSet(query);
}

DataSource::~DataSource() {
    if (query_ != nullptr) {
        query_->removeObserver(this);
    }
}

void DataSource::setDataSet(data::Query* query) {
    if (query == query_) {
        return;
    }
    if (query_ != nullptr) {
        query_->removeObserver(this);
    }
    query_ = query;
    if (query_ != nullptr) {
        query_->addObserver(this);
    }
    emit dataSetReplaced();
}

data::Field* DataSource::field(const QString& name) const {
    if (query_ == nullptr || !query_->isActive() || name.isEmpty()) {
        return nullptr;
    }
    return query_->findField(name);
}

bool DataSource::ensureEditing() {
    if (query_ == nullptr || !query_->isActive()) {
        return false;
    }
    switch (query_->state()) {
        case DataSetState::Edit:
        case DataSetState::Insert:
            return true;
        case DataSetState::Browse:
            // An empty query has no record to edit, and none is inserted here, so the caller gets
            // false.
            if (query_->isEmpty()) {
                return false;
            }
            query_->edit();
            return true;
        case DataSetState::Inactive:
            return false;
    }
    return false;
}

void DataSource::queryChanged(data::Query& /*q*/, Change change) {
    emit changed(change);
}

}  // namespace velta::ui
