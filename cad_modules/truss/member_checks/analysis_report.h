// The analysis report window of the member checks, which reads "trussoutput.txt" afresh each
// time it opens. It comes with the truss analysis reports; until then it says so and returns.
#pragma once

void show_analysis_report();
