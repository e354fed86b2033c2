#pragma once

class QTableView;

namespace gradijent {

// Widens each column to its title and to the widest cell among the first and the last
// rows: a run's largest numbers are at its start, its smallest at its end, and reading
// only those keeps a long run opening at once, unlike resizing to every row's contents.
void FitColumnsToSample(QTableView& view, int firstRows, int lastRows);

} // namespace gradijent
