#pragma once
// The plotted objects of a graph: the base every curve, histogram and band
// derives from, the curve of a law and the kernel estimate of a sample.

#include <string>

#include "ui/toolkit/Canvas.h"

class Distribution;
class Sample;

namespace Graphs {

class GraphContainer;

class GraphicObj {
public:
    // Colour, then the second colour, from the colour cycle; the line style
    // from its cycle; empty caption, visible.
    explicit GraphicObj(GraphContainer* container);
    virtual ~GraphicObj();
    GraphicObj(const GraphicObj&) = delete;
    GraphicObj& operator=(const GraphicObj&) = delete;

    // The abscissa at which the plotted curve reaches the probability p.
    virtual double Quantile(double p) const = 0;
    // Onto the container's drawing canvas, with the pen the container set.
    virtual void Draw() = 0;
    // The object's natural range, for fitting the view.
    virtual double MinX() const = 0;
    virtual double MaxX() const = 0;
    virtual double MaxY() const = 0;
    virtual double MinY() const = 0;
    // The sample whose kernel estimate the container adds when kernel
    // estimates are switched on; only plotted samples have one.
    virtual const Sample* KernelSource() const { return nullptr; }

    GraphContainer* Container() const { return container_; }

    std::string Caption;
    toolkit::Color Color;
    // Taken from the cycle after the colour; kept, never drawn.
    toolkit::Color SecondColor;
    toolkit::PenStyle PenStyle;
    bool Visible = true;

protected:
    GraphContainer* container_;
};

// The curve of a law by the plot type: distribution function, density,
// survival function or failure intensity; nothing for the other types.
class GraphDistr : public GraphicObj {
public:
    // The law is not owned and must outlive the object. Caption: the law's
    // long description.
    GraphDistr(const Distribution* law, GraphContainer* container);

    double Quantile(double p) const override;
    void Draw() override;
    // The law's 0.001 and 0.999 quantiles.
    double MinX() const override;
    double MaxX() const override;
    double MaxY() const override { return 1; }
    double MinY() const override { return 0; }

    const Distribution* Law() const { return law_; }

protected:
    const Distribution* law_;
};

// A sample is its own kernel-smoothed law: its curve is the kernel estimate.
class GraphKernelSample : public GraphDistr {
public:
    // Caption: the sample's title and " (ядерная оценка)".
    GraphKernelSample(const Sample* sample, GraphContainer* container);
};

}  // namespace Graphs
