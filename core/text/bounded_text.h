#pragma once

#include <QString>

// How much of a text written outside this program (the backend's explanation of a failure, the
// SAT device's message) reaches a screen or the log: a few lines of a dialog, so that the dialog
// keeps its size and the sentence that follows such a text stays in view, whatever came.
constexpr int kOutsideTextMostCharacters = 300;
constexpr int kOutsideTextMostLines = 6;
// The longest run of characters that stays without a place for its line to end. A label wraps its
// lines only where one may end (after a blank, a hyphen...): a longer run would widen a dialog or
// a page past the window.
constexpr int kOutsideTextLongestRun = 30;

// `text` when it holds at most kOutsideTextMostCharacters UTF-16 units in at most
// kOutsideTextMostLines lines; otherwise its beginning, as much as fits with "…" after it, cut
// between two characters (never inside one written with two units or with combining marks). For
// the log, which wraps nothing.
QString shortenedText(const QString& text);
// shortenedText, for a screen: a run of more than kOutsideTextLongestRun characters where no line
// may end gets an invisible place to end one (a zero-width space, not counted in the length) after
// every kOutsideTextLongestRun characters.
QString boundedText(const QString& text);
