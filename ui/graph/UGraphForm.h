#pragma once
// The graph window: laws and samples plotted through a GraphContainer, with
// the tool bar of its actions, the mouse zoom rectangle, the arrow keys and
// the coordinates under the mouse in the status bar. Callers make one per
// use, add to it, choose the plot type, show it modally and delete it.

#include <memory>
#include <string>

#include "ui/toolkit/Form.h"

class Distribution;
class Sample;

namespace toolkit {
class Action;
class PaintBox;
class SaveDialog;
class Splitter;
class StatusBar;
class ToolBar;
}  // namespace toolkit

namespace Graphs {

class GraphContainer;

class TGraphForm : public toolkit::Form {
public:
    // An empty settings path reads and writes "graphic.ini" beside the
    // program.
    explicit TGraphForm(toolkit::Form* owner = nullptr, const std::string& settingsPath = std::string());
    ~TGraphForm() override;

    // The laws and samples are not owned and must outlive the window.
    // Adding neither fits the view nor repaints.
    void AddDistribution(const Distribution* law);
    void AddSample(const Sample* sample);
    // The histogram's intervals from the law.
    void AddSampleWithDistribution(const Sample* sample, const Distribution* law);
    void ShowKernelEstimates();
    GraphContainer& Graph() { return *graph_; }

    toolkit::ToolBar* ToolBar1;
    toolkit::PaintBox* boxGraphs;
    toolkit::Splitter* Splitter;
    toolkit::PaintBox* boxLegend;
    toolkit::StatusBar* StatusBar;
    toolkit::SaveDialog* SaveDialog;

private:
    toolkit::Action* MakeAction(const std::string& name, const std::string& caption, const std::string& hint);
    void ChoosePlotType(int target);
    void SaveThreePictures();
    void ScaleExecute();
    void MouseDown(int button, int x, int y);
    void MouseMove(int shift, int x, int y);
    void MouseUp(int button, int x, int y);
    std::string BandText() const;
    void KeyDown(int& key);

    std::unique_ptr<GraphContainer> graph_;
    bool dragging_ = false;
    int startX_ = 0, startY_ = 0;
    int bandLeft_ = 0, bandTop_ = 0, bandRight_ = 0, bandBottom_ = 0;
};

}  // namespace Graphs
