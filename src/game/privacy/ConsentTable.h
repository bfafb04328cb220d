#pragma once

#include "runtime/core/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// The consent value table: the global values that consent popups read and write, that the game reads to choose its
// advertising settings and that are reported to the consent service. The type of an entry follows from the text
// before the key's first "_": "int" (32-bit signed), "num" (64-bit real), "str" (text), "bol" (true or false); any
// entry may also be null. Keys with another prefix, or without "_", are never stored by setVal. Entries keep the
// order in which their keys were first stored (the report walks them in that order).
class ConsentTable {
public:
    enum class EntryType { Int, Num, Str, Bol };
    using Entry = std::pair<std::string, rt::Value>;

    // The type a key's prefix gives, none for a key outside the four prefixes.
    static std::optional<EntryType> typeOf(std::string_view key);
    // The value converted to the type by the engine's conversion rules (rt::Value).
    static rt::Value convert(const rt::Value& value, EntryType type);

    // The entry converted to the key's type; null when absent or null. An entry without a typed key (only a stored
    // table can hold one) is given unchanged, but one whose text form is "null" is given as null, with a log line.
    rt::Value getVal(const std::string& key) const;
    // Stores the value converted to the key's type; a value whose text form is "null" is stored as null, after a
    // log line. Keys outside the four prefixes are dropped.
    void setVal(const std::string& key, const rt::Value& value);

    // The entries in the table's own order.
    const std::vector<Entry>& entries() const { return m_entries; }
    // The whole table as the local store keeps it: a list of [key, value] pairs in the table's order.
    rt::Value toStored() const;
    // Replaces the table by a stored one (the form of toStored). Items that are not [text, value] pairs are
    // skipped; entries are taken as stored, so getVal still converts them.
    void restore(const rt::Value& stored);

private:
    void put(const std::string& key, rt::Value value);

    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t> m_index;
};

} // namespace game
