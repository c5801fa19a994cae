#pragma once

#include <stdexcept>
#include <string>

namespace zel {

// Base of every failure this system raises on purpose: the message is the
// Portuguese text the operator reads, in UTF-8.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An operation called on an object in a state (or with input) that forbids it.
class EInvalidOperationError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace zel
