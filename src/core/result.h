#pragma once

#include <QString>

#include <optional>
#include <utility>

/** @brief A value or the text of the error that kept it from being made. */
// Default-constructed results are failures without a text; coroutine tasks need the default.
template <class T>
class Result
{
public:
    Result() = default;
    static Result success(T value) { return Result(std::move(value), {}); }
    static Result failure(QString error) { return Result(std::nullopt, std::move(error)); }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    T &&value() && { return std::move(*m_value); }
    const QString &error() const { return m_error; }

private:
    Result(std::optional<T> value, QString error) : m_value(std::move(value)), m_error(std::move(error)) {}

    std::optional<T> m_value;
    QString m_error;
};

template <>
class Result<void>
{
public:
    Result() = default;
    static Result success() { return Result(true, {}); }
    static Result failure(QString error) { return Result(false, std::move(error)); }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return ok(); }
    const QString &error() const { return m_error; }

private:
    Result(bool ok, QString error) : m_ok(ok), m_error(std::move(error)) {}

    bool m_ok{false};
    QString m_error;
};
