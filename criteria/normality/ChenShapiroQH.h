#pragma once
// Chen and Shapiro's QH, shared by QH and its scaled form QHx.

class Sample;

// QH = Σ_{i<n} (x(i+1) - x(i))/(m_{i+1} - m_i) / ((n - 1)·s), m the Blom
// scores; kStatisticNotComputed without a spread.
double ChenShapiroQH(Sample* sample);
