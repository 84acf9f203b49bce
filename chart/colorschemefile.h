#pragma once

#include "programfiles.h"
#include "tcolor.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <bitset>
#include <memory>
#include <optional>

class TIniFile;

// The colour schemes of the chart: section "Scheme<n>" of a settings file
// that the chart only reads, one key per colour index ("-2" to "100"), each a
// colour text. What the file does not say comes from the built-in defaults.
//
// The file is looked at again at the start of each drawing (refresh()), so an
// edit acts at the next drawing without a restart, but is parsed only when its
// bytes have changed: a copy that keeps an old time and the same size is an
// edit too, and the file is small enough to read whole at each drawing. The
// colours of the scheme last asked for are kept as parsed until the file is
// parsed again or another scheme is asked for: a big chart looks a colour up
// for each of its thousands of boxes. A system colour is kept as such and
// takes its value from the palette when drawn.
//
// A copy reads the same parsed file and keeps the colours kept so far: it
// gives the colours of the moment it was made, whatever the file becomes.
class ColorSchemeFile
{
public:
    ColorSchemeFile();

    // A name without a folder lies in the program's folder.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& fileName);
    QString filePath() const;

    void refresh();

    // The colour of the index in the scheme. A colour text that is neither a
    // colour name nor an integer throws EConvertError.
    TColor schemeColor(int scheme, int index) const;

    // High contrast: the colours of index 0 and above (axes, texts, series)
    // raised to at least this contrast ratio against the background (index
    // -1), as WCAG 2.1 measures it. 0, the default, keeps the scheme's colours.
    double minimumContrast() const { return m_minimumContrast; }
    void setMinimumContrast(double ratio);

    // Turns the system colours kept so far into the palette's colours of now,
    // for a copy that is drawn later but must look as drawn now.
    void fixKeptSystemColors();

    // "clWhite" for -2 and -1, "clBlack" for 0, the colours of series 1 to 10,
    // grey for the series above, nothing below -2.
    static QString defaultColorName(int index);

private:
    static constexpr int firstIndex = -2;
    static constexpr int lastIndex = 100;
    static constexpr std::size_t indexCount = std::size_t(lastIndex - firstIndex + 1);

    TColor readSchemeColor(int scheme, int index) const;

    QString m_fileName;
    // Where the file is looked for, worked out at the first drawing after its
    // name is set: the program's folder does not move while it runs.
    std::optional<ProgramFilePlaces> m_places;
    std::shared_ptr<const TIniFile> m_file;
    QString m_readPath;
    QByteArray m_readBytes;

    mutable int m_keptScheme = 0;
    mutable std::array<TColor, indexCount> m_keptColors{};
    mutable std::bitset<indexCount> m_kept;
    double m_minimumContrast = 0;
};
