/*
 * Keeps the consent values in a vector, for their order, and a map from key to vector position,
 * for lookup. Both change together in put() and restore(), and no entry is removed singly, so
 * positions stay valid. setVal converts on writing; getVal converts again because restore() takes
 * values as they come.
 */
#include "privacy/ConsentTable.h"

#include "runtime/core/Trace.h"

namespace game {

std::optional<ConsentTable::EntryType> ConsentTable::typeOf(std::string_view key) {
    // Only the first "_" counts: "int_from_menu" has the prefix "int", while "_x" has an empty one
    // and so no type.
    size_t underscore = key.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    std::string_view prefix = key.substr(0, underscore);
    if (prefix == "int") return EntryType::Int;
    if (prefix == "num") return EntryType::Num;
    if (prefix == "str") return EntryType::Str;
    if (prefix == "bol") return EntryType::Bol;
    return std::nullopt;
}

rt::Value ConsentTable::convert(const rt::Value& value, EntryType type) {
    switch (type) {
    case EntryType::Int:
        return rt::Value(value.toInt32());
    case EntryType::Num:
        return rt::Value(value.toNumber());
    case EntryType::Str:
        return rt::Value(value.toText());
    case EntryType::Bol:
        return rt::Value(value.toBool());
    }
    return {};
}

rt::Value ConsentTable::getVal(const std::string& key) const {
    auto it = m_index.find(key);
    if (it == m_index.end()) return {};
    const rt::Value& entry = m_entries[it->second].second;
    if (entry.isNone()) return {};
    if (auto type = typeOf(key)) return convert(entry, *type);
    if (entry.toText() == "null") {
        rt::trace("\t[GET NULL]: 1111111");
        return {};
    }
    return entry;
}

void ConsentTable::setVal(const std::string& key, const rt::Value& value) {
    rt::Value stored = value;
    if (value.toText() == "null") {
        rt::trace("\t[SET NULL]: 2222222");
        stored = rt::Value();
    }
    auto type = typeOf(key);
    if (!type) return;
    // Null skips the conversion, which would turn it into a typed value; CtrlEU::parse relies on a
    // null int_agree to show the first popup.
    put(key, stored.isNone() ? rt::Value() : convert(stored, *type));
}

rt::Value ConsentTable::toStored() const {
    rt::Value::List pairs;
    pairs.reserve(m_entries.size());
    for (const auto& [key, value] : m_entries)
        pairs.push_back(rt::Value(rt::Value::List{rt::Value(key), value}));
    return rt::Value(std::move(pairs));
}

void ConsentTable::restore(const rt::Value& stored) {
    // Cleared before the check, so a stored value that is not a list leaves an empty table.
    m_entries.clear();
    m_index.clear();
    if (!stored.isList()) return;
    for (const rt::Value& item : stored.asList()) {
        if (!item.isList() || item.asList().size() != 2 || !item.asList()[0].isText()) continue;
        put(item.asList()[0].asText(), item.asList()[1]);
    }
}

void ConsentTable::put(const std::string& key, rt::Value value) {
    // If the key exists, emplace changes nothing and gives its old position, so a rewritten entry
    // keeps its place in the report. A new key gets the size before the append, which is the index
    // its entry is about to take.
    auto [it, added] = m_index.emplace(key, m_entries.size());
    if (added)
        m_entries.emplace_back(key, std::move(value));
    else
        m_entries[it->second].second = std::move(value);
}

} // namespace game
