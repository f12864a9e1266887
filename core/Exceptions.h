#pragma once

// Thrown when an object is asked for an operation it does not support, such as
// a parameter used as a type it is not. Its type alone says what happened.
class IllegalOperationException {};
