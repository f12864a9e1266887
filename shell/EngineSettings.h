#pragma once
// Where the settings reach the engine: the law registry's log threshold
// follows "Trace", the sample registry logs at the law registry's threshold,
// and the kernel law of every new sample is the law of "NuclearFunction"
// under a scale. GUI thread only.

// Installs the hooks; harmless to call again.
void ConnectSettingsToEngine();

// New samples take "Scale(" + GlobalOptions.NuclearFunction + ")" as their
// kernel law. A text that gives no law is logged and leaves the kernel law
// as it was (false).
bool ApplyKernelLawOption();
