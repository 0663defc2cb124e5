/*
 * Keeps sources in a list and finds them by a linear search on their identifiers. Add refuses a
 * taken identifier, which is what lets GetDataSource stop at the first match, and the other
 * lookups rest on that method. The bulk operations share ForAll, which puts off exceptions until
 * the sources have been visited.
 */
#include "framework_ext/storage/data_source_hub.h"

#include <algorithm>

#include "base/errors.h"
#include "base/text.h"

namespace Modules::Quorin::Storage {

void DataSourceHub::Add(DataSourcePointer source) {
    if (!source) {
        throw Base::ArgumentNullError("source");
    }
    if (Contains(source->Identifier())) {
        throw Base::ArgumentError("There already is a data source named '" + source->Identifier() + "'.",
                                  "source");
    }
    _sources.push_back(std::move(source));
}

bool DataSourceHub::Remove(const std::string& identifier) {
    // An unknown identifier gives null here. Add lets no null into the list, so the erase then
    // removes nothing and the result is false.
    const DataSourcePointer source = GetDataSource(identifier);
    return std::erase(_sources, source) > 0;
}

bool DataSourceHub::Contains(const IDataSource& source) const {
    return GetDataSource(source.Identifier()).get() == &source;
}

DataSourcePointer DataSourceHub::GetDataSource(const std::string& identifier) const {
    const auto found = std::ranges::find(_sources, identifier, &IDataSource::Identifier);
    return found == _sources.end() ? nullptr : *found;
}

DataSourcePointer DataSourceHub::Item(const std::string& identifier) const {
    DataSourcePointer source = GetDataSource(identifier);
    if (!source) {
        throw Base::KeyNotFoundError("There is no data source named '" + identifier + "'.");
    }
    return source;
}

void DataSourceHub::SaveAll() {
    ForAll("SaveAll", [](IDataSource& source) { source.Save(); });
}

void DataSourceHub::CloseAll(bool save) {
    ForAll("CloseAll", [save](IDataSource& source) { source.Close(save); });
}

void DataSourceHub::DeleteAll() {
    ForAll("DeleteAll", [](IDataSource& source) { source.Delete(); });
}

// The copied list shares ownership, so a source that an action removes from the hub stays alive
// and is still visited.
void DataSourceHub::ForAll(std::string_view operation,
                           const Base::Callback<void(IDataSource&)>& action) const {
    std::vector<std::exception_ptr> errors;
    // Over a copy: a model that is being saved may load or close another.
    for (const DataSourcePointer& source : Sources()) {
        try {
            action(*source);
        } catch (...) {
            // With three sources of which the second throws, the third still runs and the
            // aggregate holds one exception. A Save that returns false adds nothing.
            errors.push_back(std::current_exception());
        }
    }
    if (!errors.empty()) {
        throw Base::AggregateError(
            std::move(errors), Base::Format("One or more exceptions occurred in method '{0}'.", operation));
    }
}

}  // namespace Modules::Quorin::Storage
