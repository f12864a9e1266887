#pragma once
// The checks of the "[Options]" section beyond one line (ReadOptionsSection
// in GlobalOptions.h reads each line). A number of a line must lie within
// the bounds the settings window sets ("GroupNumb" 3..5000, "NumberSamples"
// 10..1000, "MaxSampleSize" 10..200, "MaxIteration" 10..1000, "Trace" 0..4,
// "SignLevel" and the two epsilons strictly between 0 and 1, "GrDelta" above
// 0, weights from 0 on, all finite; a real may have a decimal comma);
// otherwise the field keeps its value and one log line names key and value.

// Once a settings file is read: grouping bounds GrLeft not below GrRight go
// back to the pair that held before it (left, right), with one log line.
void KeepOrderedGroupingBounds(double left, double right);
