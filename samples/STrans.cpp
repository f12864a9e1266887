/*
 * Hands only the source to the view base, without parameters.
 */
#include "samples/STrans.h"

STrans::STrans(Sample* source) : SampleView<DReflection>(source) {}
