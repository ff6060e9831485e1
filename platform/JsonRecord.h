#pragma once
// Flat JSON records for the score server and saved texts. A record type lists its members once,
// in wire order, in a member template:
//
//     struct ScoreItem {
//         int32_t rank = 0;
//         std::string uid;
//         std::vector<ScoreItem> rows;
//         template <typename V> void fields(V& v) { v("rank", rank); v("uid", uid); v("rows", rows); }
//     };
//
// and JsonRecord::write / JsonRecord::read do the rest. Writing keeps the declared order and is
// compact UTF-8. Reading ignores members the record does not declare and leaves declared members
// that are missing (or null) at their zero value, empty text or empty list. Malformed text, a
// non-object where a record is expected, or a member of the wrong kind throws JsonRecordError,
// which callers catch like any other failed reply.
//
// Supported member types: bool, integers, floating point, std::string, std::vector of any of
// these or of records, and nested records.

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace zumbrel {

class JsonRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace jsonrecord_detail {

struct Probe {
    template <typename T>
    void operator()(const char*, T&) {}
};

template <typename T>
concept Record = requires(T& record, Probe& probe) { record.fields(probe); };

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
nlohmann::ordered_json toJson(const T& value);

class Writer {
public:
    explicit Writer(nlohmann::ordered_json& out) : out_(out) {}
    template <typename T>
    void operator()(const char* name, const T& value) {
        out_[name] = toJson(value);
    }

private:
    nlohmann::ordered_json& out_;
};

template <typename T>
nlohmann::ordered_json toJson(const T& value) {
    if constexpr (Record<T>) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        Writer writer(object);
        // fields() is one template for reading and writing; the writer only reads the members.
        const_cast<T&>(value).fields(writer);
        return object;
    } else if constexpr (IsVector<T>::value) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& item : value) array.push_back(toJson(item));
        return array;
    } else {
        static_assert(std::is_arithmetic_v<T> || std::is_same_v<T, std::string>,
                      "unsupported record member type");
        return nlohmann::ordered_json(value);
    }
}

template <typename T>
void fromJson(const nlohmann::ordered_json& json, T& out, const std::string& where);

class Reader {
public:
    Reader(const nlohmann::ordered_json& in, const std::string& where) : in_(in), where_(where) {}
    template <typename T>
    void operator()(const char* name, T& value) {
        auto it = in_.find(name);
        if (it == in_.end() || it->is_null()) return;
        fromJson(*it, value, where_.empty() ? std::string(name) : where_ + "." + name);
    }

private:
    const nlohmann::ordered_json& in_;
    const std::string& where_;
};

[[noreturn]] inline void wrongKind(const std::string& where, const char* expected) {
    throw JsonRecordError("member '" + where + "' is not " + expected);
}

template <typename T>
void fromJson(const nlohmann::ordered_json& json, T& out, const std::string& where) {
    if constexpr (Record<T>) {
        if (!json.is_object()) wrongKind(where.empty() ? "record" : where, "an object");
        out = T{};
        Reader reader(json, where);
        out.fields(reader);
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) wrongKind(where, "a list");
        out.clear();
        for (size_t i = 0; i < json.size(); ++i) {
            typename T::value_type item{};
            if (!json[i].is_null()) fromJson(json[i], item, where + "[" + std::to_string(i) + "]");
            out.push_back(std::move(item));
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) wrongKind(where, "a text");
        out = json.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) wrongKind(where, "true or false");
        out = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.is_number()) wrongKind(where, "a number");
        // A fractional number for an integer member is truncated toward zero; one outside the
        // member's range is a failure rather than a silent wrap.
        const long double v = json.is_number_unsigned()  ? static_cast<long double>(json.get<uint64_t>())
                              : json.is_number_integer() ? static_cast<long double>(json.get<int64_t>())
                                                         : static_cast<long double>(json.get<double>());
        if (v < static_cast<long double>(std::numeric_limits<T>::min()) ||
            v >= static_cast<long double>(std::numeric_limits<T>::max()) + 1.0L)
            throw JsonRecordError("member '" + where + "' is out of range");
        out = static_cast<T>(v);
    } else {
        static_assert(std::is_floating_point_v<T>, "unsupported record member type");
        if (!json.is_number()) wrongKind(where, "a number");
        out = json.get<T>();
    }
}

} // namespace jsonrecord_detail

class JsonRecord {
public:
    template <typename T>
    static nlohmann::ordered_json toJson(const T& record) {
        return jsonrecord_detail::toJson(record);
    }

    // Compact text, members in declared order, non-ASCII kept as UTF-8. Text that is not valid
    // UTF-8 is written with replacement characters rather than failing the whole record.
    template <typename T>
    static std::string write(const T& record) {
        return toJson(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    template <typename T>
    static T fromJson(const nlohmann::ordered_json& json) {
        T record{};
        jsonrecord_detail::fromJson(json, record, "");
        return record;
    }

    template <typename T>
    static T read(const std::string& text) {
        return fromJson<T>(parse(text));
    }

    // Parses any JSON text; malformed text throws JsonRecordError with the parser's reason.
    static nlohmann::ordered_json parse(const std::string& text) {
        try {
            return nlohmann::ordered_json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            throw JsonRecordError(std::string("malformed JSON: ") + e.what());
        }
    }
};

} // namespace zumbrel
