#pragma once
// The one failure of matrix and model operations: a size that does not fit,
// an index or a number outside its range, a singular matrix. Windows show a
// box of their own for it and the model criteria turn it into -1e100, so it
// carries no text beyond "error".

#include <exception>

class ModelError : public std::exception {
public:
    const char* what() const noexcept override { return "error"; }
};
