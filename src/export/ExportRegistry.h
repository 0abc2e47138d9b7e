#pragma once

#include "export/ExportFormat.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <vector>

class TitleExporterQV;

// The export formats offered, in the menu's fixed order, and one exporter
// object per format. The table in ExportRegistry.cpp is the only place that
// lists the formats; each row is defined in its format's file.
class ExportRegistry {
public:
    // The table, in menu order.
    static std::span<const ExportFormat *const> rows();
    // The labels of the table, in menu order.
    static QStringList rowLabels();
    // The row of that label, ignoring case; nullptr for none.
    static const ExportFormat *row(const QString &label);

    // RegisterExporters: makes one exporter per row, keyed by its GetLabel.
    // Tests may register rows of their own.
    explicit ExportRegistry(std::span<const ExportFormat *const> table = rows());
    ~ExportRegistry();

    // The labels of the exporters made, in menu order.
    QStringList labels() const;
    // The exporter registered under label, ignoring case; nullptr for none.
    TitleExporterQV *find(const QString &label) const;

private:
    struct Entry {
        QString label;
        std::unique_ptr<TitleExporterQV> exporter;
    };
    std::vector<Entry> entries_;
};
