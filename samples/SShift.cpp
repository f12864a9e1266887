/*
 * Hands source, shift and estimated flag unchanged to the view base.
 */
#include "samples/SShift.h"

SShift::SShift(Sample* source, double shift, int estimated) : SampleView<DShift>(source, shift, estimated) {}
