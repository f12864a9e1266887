/*
 * Hands source, scale and estimated flag unchanged to the view base.
 */
#include "samples/SScale.h"

SScale::SScale(Sample* source, double scale, int estimated) : SampleView<DScale>(source, scale, estimated) {}
