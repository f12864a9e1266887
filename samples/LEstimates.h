#pragma once
// L-estimates of a law's shift and scale from m sample quantiles: the
// asymptotically best linear combination of the quantiles at levels
// i/(m + 1), i = 1..m, for the law's own shape (Ogawa's estimator from
// selected order statistics). Exact when the sample quantiles are exactly
// c + s times the standard quantiles.

class Distribution;
class Sample;

// Sets the law's first parameter of kind 1 (shift) and first of kind 2
// (scale), those of them that are estimated, from m sample quantiles; the
// others keep their values. A shift outside what the law's half-line or
// interval support allows moves just beyond the sample's end; a scale that
// is not positive or exceeds 1e100 becomes 1.1. With one quantile only the
// shift can be had: a scale estimated with it keeps its value. Returns the
// law; null, with shift 0 and scale 1 left in the law, when working memory
// cannot be had. With m < 1 or a sample of volume 0 the law is unchanged.
// Sorted access to the sample is needed (every finished sample has it).
Distribution* LEstimates(int m, const Sample& sample, Distribution& law);
