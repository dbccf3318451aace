#pragma once

#include <exception>
#include <string>

#include "platform/rtl/Object.h"

// Base of the class library's exceptions: carries a message.
class Exception : public TObject, public std::exception {
public:
    explicit Exception(std::string AMessage) : FMessage(std::move(AMessage)) {}
    Exception(const Exception& AOther) : TObject(), std::exception(AOther), FMessage(AOther.FMessage) {}

    const std::string& GetMessage() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

class EArgumentOutOfRangeException : public Exception {
public:
    EArgumentOutOfRangeException() : Exception("Argument out of range") {}
};

class EInvalidCast : public Exception {
public:
    EInvalidCast() : Exception("Invalid class typecast") {}
};

class EListError : public Exception {
public:
    explicit EListError(int AIndex)
        : Exception("List index out of bounds (" + std::to_string(AIndex) + ")") {}
    explicit EListError(std::string AMessage) : Exception(std::move(AMessage)) {}
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// Raised by Assert: the message is "Assertion failure"; the unit and line name the site.
class EAssertionFailed : public Exception {
public:
    EAssertionFailed(std::string AUnitName, int ALine);

    const std::string& GetUnitName() const noexcept { return FUnitName; }
    int GetLine() const noexcept { return FLine; }
    const char* what() const noexcept override { return FWhat.c_str(); }

private:
    std::string FUnitName;
    int FLine;
    std::string FWhat;
};

// Raises EAssertionFailed naming AUnitName and ALine when ACondition is false. Never compiled out.
void Assert(bool ACondition, const char* AUnitName, int ALine);
