// Where the editor's bitmaps put their marks, and in which colours. Coordinates are the bitmaps'
// own pixels; "bg" and "bgoff" share the diagram container's, in which the views sit over them.
#pragma once

#include "vstgui/lib/ccolor.h"

namespace ozu
{
namespace bitmaps
{

struct Point
{
	double x;
	double y;
};

struct Box
{
	double left;
	double top;
	double right;
	double bottom;
};

constexpr VSTGUI::CColor kSideChainViolet (89, 75, 190);
constexpr VSTGUI::CColor kPanelGrey (38, 38, 38);
constexpr VSTGUI::CColor kMainInputGreen (41, 114, 42);
constexpr VSTGUI::CColor kOutputGreen (50, 235, 117);
constexpr VSTGUI::CColor kConnectorGrey = VSTGUI::kGreyCColor;
constexpr VSTGUI::CColor kSignWhite = VSTGUI::kWhiteCColor;
constexpr VSTGUI::CColor kMenuBoxBlack = VSTGUI::kBlackCColor;

constexpr double kLineWidth = 4;

// "bg" and "bgoff": the signal-flow diagram.
constexpr double kSideChainX = 14;
constexpr double kSignalY = 96; // side-chain into the Gain panel, connectors, multiplication
constexpr Box kGainPanel{36, 41, 126, 151};
constexpr Box kFilterPanel{155, 41, 245, 151};
constexpr double kPanelRadius = 8;
constexpr Box kMenuBox{155, 4, 245, 34};
constexpr double kMenuBoxRadius = 4;
constexpr double kMainInputX = 290;
constexpr double kOutputY = 185;
constexpr Point kTimesCentre{kMainInputX, kSignalY};
constexpr Point kPlusCentre{kMainInputX, kOutputY};
constexpr double kCircleRadius = 16;
constexpr double kSignArm = 7; // from a sign's centre to the end of each of its strokes
constexpr double kDiagramRight = 470;

// "merge": shown beneath the diagram with its top at kMergeTop.
constexpr double kMergeTop = 85;
constexpr double kMergeRight = 280;
constexpr double kMergeLineY = kOutputY - kMergeTop; // meets the plus circle

} // namespace bitmaps
} // namespace ozu
