// Drops and pastes of virtual files, through a converter that Qt's Windows
// integration asks for the types a data object gives. Qt 6.4 offers such
// converters only in its private interface.

#include "core/VirtualFiles.h"
#include "platform/Platform.h"
#include "platform/windows/VirtualFileReading.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qwindowsmime_p.h>
#include <shlobj.h>

namespace quilla {

namespace {

using QNativeInterface::Private::QWindowsApplication;
using QNativeInterface::Private::QWindowsMime;

const QString kType =
    QString::fromLatin1(kVirtualFilesType.data(), static_cast<qsizetype>(kVirtualFilesType.size()));

CLIPFORMAT DescriptorFormat()
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"FileGroupDescriptorW"));
}

// Gives every virtual file of a data object under kVirtualFilesType, packed
// (VirtualFiles.h); offers nothing to other programs.
class VirtualFileConverter final : public QWindowsMime
{
public:
    explicit VirtualFileConverter(std::uint64_t largestFile) : largestFile_(largestFile) {}

    bool canConvertFromMime(const FORMATETC&, const QMimeData*) const override { return false; }
    bool convertFromMime(const FORMATETC&, const QMimeData*, STGMEDIUM*) const override { return false; }
    QList<FORMATETC> formatsForMime(const QString&, const QMimeData*) const override { return {}; }

    bool canConvertToMime(const QString& mimeType, IDataObject* data) const override
    {
        FORMATETC descriptor{DescriptorFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return mimeType == kType && data != nullptr && data->QueryGetData(&descriptor) == S_OK;
    }

    QVariant convertToMime(const QString& mimeType, IDataObject* data, QMetaType) const override
    {
        if (!canConvertToMime(mimeType, data)) {
            return {};
        }
        const std::vector<VirtualFile> files = ReadVirtualFiles(*data, largestFile_, kLargestVirtualFiles);
        if (files.empty()) {
            return {};
        }
        const std::string packed = PackVirtualFiles(files);
        return QByteArray(packed.data(), static_cast<qsizetype>(packed.size()));
    }

    QString mimeForFormat(const FORMATETC& format) const override
    {
        return format.cfFormat == DescriptorFormat() ? kType : QString();
    }

private:
    std::uint64_t largestFile_;
};

} // namespace

void AcceptVirtualFiles(std::uintmax_t largestFile)
{
    auto* windows = qGuiApp != nullptr ? qGuiApp->nativeInterface<QWindowsApplication>() : nullptr;
    if (windows == nullptr) {
        return;
    }
    // Qt holds on to it until the program ends.
    windows->registerMime(new VirtualFileConverter(largestFile));
}

} // namespace quilla
