#pragma once

// Every command of the program: button ids, menu item ids and the refresh commands. Buttons
// and menu items only deliver these ids to ProgramWindow::command.
namespace lotto::cmd {

inline constexpr int aboutBox = 12;

// Main window buttons.
inline constexpr int openFrequencyAnalyzer = 1000;
inline constexpr int openRegressionAnalyzer = 1001;
inline constexpr int openConjunctionAnalyzer = 1002;
inline constexpr int openOverdueChart = 1003;
inline constexpr int openChartDateSelect = 1004;
inline constexpr int openPatterns = 1005;
inline constexpr int openEntryDateSelect = 1006;
inline constexpr int openGraphDateSelect = 1007;
inline constexpr int openSkippingTable = 1008;
inline constexpr int openRandomGenerator = 1009;
inline constexpr int exitProgram = 1010;

// The draw entry window's "Save New Data and Exit" shares its id with the first main button.
inline constexpr int saveNewData = 1000;

inline constexpr int exitFirstLevel = 1013;
inline constexpr int numberDown = 1015;
inline constexpr int numberUp = 1016;
inline constexpr int exitSecondLevel = 1017;
inline constexpr int newRandomPick = 1019;
inline constexpr int openSecondLevel = 1020;

// Date selection buttons.
inline constexpr int oneDrawBack = 1021;
inline constexpr int oneDrawAhead = 1022;
inline constexpr int eightDrawsBack = 1023;
inline constexpr int eightDrawsAhead = 1024;
inline constexpr int firstEnteredDraw = 1025;
inline constexpr int lastEnteredDraw = 1026;

// "Go Back" 301..304 and "Go Forward" 401..404 by 100, 200, 500, 1000 draws.
inline constexpr int goBack100 = 301;
inline constexpr int goBack200 = 302;
inline constexpr int goBack500 = 303;
inline constexpr int goBack1000 = 304;
inline constexpr int goForward100 = 401;
inline constexpr int goForward200 = 402;
inline constexpr int goForward500 = 403;
inline constexpr int goForward1000 = 404;
inline constexpr int goBackFirst = goBack100;
inline constexpr int goBackLast = goBack1000;
inline constexpr int goForwardFirst = goForward100;
inline constexpr int goForwardLast = goForward1000;

// "Time Period" menu 101..106 and the period buttons 717..721.
inline constexpr int timePeriodFirst = 101;
inline constexpr int timePeriodLast = 106;
inline constexpr int periodFourYears = 717;
inline constexpr int periodTwoYears = 718;
inline constexpr int periodYear = 719;
inline constexpr int periodSixMonths = 720;
inline constexpr int periodThreeMonths = 721;
inline constexpr int periodButtonFirst = periodFourYears;
inline constexpr int periodButtonLast = periodThreeMonths;

// "Number to Test": 600 + n for n = 1..48.
inline constexpr int numberToTestBase = 600;
inline constexpr int numberToTestFirst = 601;
inline constexpr int numberToTestLast = 648;

// Help items.
inline constexpr int helpFrequencyAnalyzer = 109;
inline constexpr int helpRegressionAnalyzer = 110;
inline constexpr int helpConjunctionAnalyzer = 111;
inline constexpr int helpOverdueChart = 112;
inline constexpr int helpFrequencyChart = 113;
inline constexpr int helpPatterns = 114;
inline constexpr int helpEnterData = 115;
inline constexpr int helpTrendGraph = 116;
inline constexpr int helpSkippingTable = 117;
inline constexpr int helpRandomGenerator = 118;
inline constexpr int helpChartDateSelect = 1131;
inline constexpr int helpFrequencyChartWindow = 1132;
inline constexpr int helpEntryDateSelect = 1151;
inline constexpr int helpDrawEntryWindow = 1152;
inline constexpr int helpGraphDateSelect = 1161;
inline constexpr int helpTrendGraphWindow = 1162;

// Refresh commands, handled at once by the innermost window.
inline constexpr int refreshCalendar = 11115;
inline constexpr int refreshPatterns = 11116;
inline constexpr int refreshSkippingTable = 11117;
inline constexpr int refreshEntry = 11118;

} // namespace lotto::cmd
