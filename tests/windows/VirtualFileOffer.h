#pragma once

#include "app/UserTexts.h"
#include "platform/windows/WideText.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ole2.h>
#include <optional>
#include <shlobj.h>
#include <string>
#include <vector>

namespace quilla::testing {

// A file as a mail program offers it: a message that exists only in its data object.
struct OfferedFile
{
    std::wstring name;
    std::string bytes;
    FILETIME written = {};
};

// What a careless or hostile program may get wrong in its offer.
struct OfferQuirks
{
    std::optional<UINT> declaredCount;                   // cItems, whatever the block holds
    std::optional<std::uint64_t> declaredSize;           // every file's size in the descriptor
    bool sizesGiven = true;                              // FD_FILESIZE: the descriptor gives sizes at all
    DWORD contentsMedia = TYMED_HGLOBAL | TYMED_ISTREAM; // how FileContents is given
};

inline HRESULT GlobalMedium(const void* data, std::size_t size, STGMEDIUM& medium)
{
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory == nullptr) {
        return E_OUTOFMEMORY;
    }
    if (size > 0) {
        void* target = GlobalLock(memory);
        if (target == nullptr) {
            GlobalFree(memory);
            return E_OUTOFMEMORY;
        }
        std::memcpy(target, data, size);
        GlobalUnlock(memory);
    }
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = memory;
    medium.pUnkForRelease = nullptr;
    return S_OK;
}

// A stream of exactly `size` bytes (one made over a ready memory block would be
// as long as the block, which the allocator may round up), read from its start.
inline HRESULT StreamMedium(const void* data, std::size_t size, STGMEDIUM& medium)
{
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) {
        return E_OUTOFMEMORY;
    }
    ULONG written = 0;
    const LARGE_INTEGER start = {};
    if (FAILED(stream->Write(data, static_cast<ULONG>(size), &written)) || written != size ||
        FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) {
        stream->Release();
        return E_OUTOFMEMORY;
    }
    medium.tymed = TYMED_ISTREAM;
    medium.pstm = stream;
    medium.pUnkForRelease = nullptr;
    return S_OK;
}

inline std::u16string ClipboardFormatName(CLIPFORMAT format)
{
    wchar_t name[256] = {};
    const int length = GetClipboardFormatNameW(format, name, 256);
    return length > 0 ? FromWide(std::wstring_view(name, static_cast<std::size_t>(length)))
                      : u"#" + DecimalText(format);
}

// Messages as a mail program hands them over when they are dragged or copied:
// virtual files, their names and sizes in FileGroupDescriptorW, the bytes of
// file i in FileContents asked with lindex i (and of the first with -1, for
// readers that ask for the whole object). Every GetData call goes to `log` as
// "NAME lindex=N tymed=N". It lives as long as someone holds it.
#pragma GCC diagnostic push
// COM interfaces have no virtual destructor: an object ends in its own
// Release, never through a pointer to its interface.
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class VirtualFileOffer final : public IDataObject
{
public:
    using CallLog = std::function<void(std::u16string_view)>;

    VirtualFileOffer(std::vector<OfferedFile> files, CallLog log, OfferQuirks quirks = {})
        : files_(std::move(files)), log_(std::move(log)), quirks_(quirks)
    {
        const std::size_t start = offsetof(FILEGROUPDESCRIPTORW, fgd);
        descriptor_.assign(start + files_.size() * sizeof(FILEDESCRIPTORW), '\0');
        const UINT count = quirks_.declaredCount.value_or(static_cast<UINT>(files_.size()));
        std::memcpy(descriptor_.data() + offsetof(FILEGROUPDESCRIPTORW, cItems), &count, sizeof count);
        for (std::size_t i = 0; i < files_.size(); ++i) {
            FILEDESCRIPTORW file = {};
            file.dwFlags = (quirks_.sizesGiven ? FD_FILESIZE : 0) | FD_WRITESTIME | FD_UNICODE;
            file.ftLastWriteTime = files_[i].written;
            const std::uint64_t size = quirks_.declaredSize.value_or(files_[i].bytes.size());
            file.nFileSizeHigh = static_cast<DWORD>(size >> 32);
            file.nFileSizeLow = static_cast<DWORD>(size);
            files_[i].name.copy(file.cFileName, MAX_PATH - 1);
            std::memcpy(descriptor_.data() + start + i * sizeof file, &file, sizeof file);
        }
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** object) override
    {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (interfaceId == IID_IUnknown || interfaceId == IID_IDataObject) {
            *object = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override
    {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* asked, STGMEDIUM* medium) override
    {
        if (asked == nullptr || medium == nullptr) {
            return E_INVALIDARG;
        }
        log_(ClipboardFormatName(asked->cfFormat) + u" lindex=" + DecimalText(asked->lindex) + u" tymed=" +
             DecimalText(asked->tymed));
        if (const HRESULT offered = QueryGetData(asked); offered != S_OK) {
            return offered;
        }
        *medium = {};
        if (asked->cfFormat == descriptorFormat_) {
            return GlobalMedium(descriptor_.data(), descriptor_.size(), *medium);
        }
        const std::string& bytes =
            files_[asked->lindex < 0 ? 0 : static_cast<std::size_t>(asked->lindex)].bytes;
        return (asked->tymed & quirks_.contentsMedia & TYMED_HGLOBAL) != 0
                   ? GlobalMedium(bytes.data(), bytes.size(), *medium)
                   : StreamMedium(bytes.data(), bytes.size(), *medium);
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* asked) override
    {
        if (asked == nullptr) {
            return E_INVALIDARG;
        }
        if (asked->cfFormat != descriptorFormat_ && asked->cfFormat != contentsFormat_) {
            return DV_E_FORMATETC;
        }
        if (asked->dwAspect != DVASPECT_CONTENT) {
            return DV_E_DVASPECT;
        }
        if ((asked->tymed & MediaOf(asked->cfFormat)) == 0) {
            return DV_E_TYMED;
        }
        if (asked->cfFormat == contentsFormat_ &&
            (asked->lindex < -1 || asked->lindex >= static_cast<LONG>(files_.size()) || files_.empty())) {
            return DV_E_LINDEX;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* asked, FORMATETC* canonical) override
    {
        if (asked == nullptr || canonical == nullptr) {
            return E_INVALIDARG;
        }
        *canonical = *asked;
        canonical->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override
    {
        if (formats == nullptr) {
            return E_INVALIDARG;
        }
        *formats = nullptr;
        if (direction != DATADIR_GET) {
            return E_NOTIMPL;
        }
        const FORMATETC offered[] = {
            {descriptorFormat_, nullptr, DVASPECT_CONTENT, -1, MediaOf(descriptorFormat_)},
            {contentsFormat_, nullptr, DVASPECT_CONTENT, -1, MediaOf(contentsFormat_)},
        };
        return SHCreateStdEnumFmtEtc(2, offered, formats);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    ~VirtualFileOffer() = default;

    DWORD MediaOf(CLIPFORMAT format) const
    {
        return format == contentsFormat_ ? quirks_.contentsMedia : DWORD{TYMED_HGLOBAL};
    }

    const CLIPFORMAT descriptorFormat_ =
        static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"FileGroupDescriptorW"));
    const CLIPFORMAT contentsFormat_ = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"FileContents"));
    std::vector<OfferedFile> files_;
    std::string descriptor_; // FILEGROUPDESCRIPTORW with as many entries as files
    CallLog log_;
    OfferQuirks quirks_;
    LONG references_ = 1;
};
#pragma GCC diagnostic pop

} // namespace quilla::testing
