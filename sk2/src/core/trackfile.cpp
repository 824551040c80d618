// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/trackfile.h"

#include "core/programfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sk2 {

namespace {

struct TrackFileState
{
    QString chosenFolder;
    QString fileName;
    int handle = -1;
    std::int32_t count = 0;
    bool open = false;
};

TrackFileState &State()
{
    static TrackFileState state;
    return state;
}

[[noreturn]] void ThrowErrno()
{
    throw EInOutError::FromErrno(errno);
}

QByteArray NativeName()
{
    return QFile::encodeName(TrackFileName());
}

void CloseHandle()
{
    TrackFileState &state = State();
    if (state.handle < 0)
        return;
    const int handle = state.handle;
    state.handle = -1;
    if (::close(handle) != 0)
        ThrowErrno();
}

void OpenHandle(int flags)
{
    CloseHandle();
    const int handle = ::open(NativeName().constData(), flags | O_RDWR | O_CLOEXEC, 0666);
    if (handle < 0)
        ThrowErrno();
    State().handle = handle;
}

// Creates the file when there is none, in one step with the check, so that a file another program
// made in between is opened as it is rather than emptied. True when this call created it.
bool CreateOrOpenHandle()
{
    try {
        OpenHandle(O_CREAT | O_EXCL);
        return true;
    } catch (const EInOutError &) {
        if (errno != EEXIST)
            throw;
    }
    OpenHandle(0);
    return false;
}

// The lock that orders the programs changing which records the file holds (appending, and later
// deleting): held by one program at a time, let go when the program ends however it ends.
class RecordsLock
{
public:
    explicit RecordsLock(int handle)
        : m_handle(handle)
    {
        while (::flock(m_handle, LOCK_EX) != 0) {
            if (errno != EINTR)
                ThrowErrno();
        }
    }
    ~RecordsLock() { ::flock(m_handle, LOCK_UN); }
    RecordsLock(const RecordsLock &) = delete;
    RecordsLock &operator=(const RecordsLock &) = delete;

private:
    int m_handle;
};

int OpenHandleOrThrow()
{
    const int handle = State().handle;
    if (handle < 0)
        throw EInOutError(EInOutError::FileNotOpen);
    return handle;
}

void CountRecords()
{
    struct stat info;
    if (::fstat(OpenHandleOrThrow(), &info) != 0)
        ThrowErrno();
    const off_t records = info.st_size / TrackRecordSize;
    State().count =
        static_cast<std::int32_t>(std::min<off_t>(records, std::numeric_limits<std::int32_t>::max()));
}

off_t RecordOffset(std::int32_t index)
{
    return static_cast<off_t>(index) * TrackRecordSize;
}

// A file that holds no whole record would leave nothing to race on.
void EnsureOneTrack()
{
    if (TrackCount() == 0)
        WriteTrack(0, DefaultTrack());
}

} // namespace

QString TrackFolder()
{
    const TrackFileState &state = State();
    if (!state.chosenFolder.isEmpty())
        return state.chosenFolder;
    // An installed program's folder (…/bin beside …/share/sk2) is shared by every program on the system
    // and writable for root, so tracks never go there; a build or portable tree keeps them at hand.
    const QString programFolder = ProgramFolder();
    if (InstalledDataFolder().isEmpty() && QFileInfo(programFolder).isWritable())
        return programFolder;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("sk2"));
}

void SetTrackFolder(const QString &folder)
{
    State().chosenFolder = folder;
    State().fileName.clear();
}

QString TrackFileName()
{
    const TrackFileState &state = State();
    if (!state.fileName.isEmpty())
        return state.fileName;
    return QDir(TrackFolder()).filePath(QStringLiteral("sk2.trk"));
}

std::int32_t TrackCount()
{
    return State().count;
}

bool TrackFileOpen()
{
    return State().open;
}

void OpenTrackFile()
{
    TrackFileState &state = State();
    state.fileName.clear();
    state.fileName = TrackFileName();
    try {
        QDir().mkpath(QFileInfo(state.fileName).absolutePath());
        if (CreateOrOpenHandle()) {
            state.count = 0;
            WriteTrack(0, DefaultTrack());
            OpenHandle(0);
        } else {
            CountRecords();
            EnsureOneTrack();
        }
    } catch (const EInOutError &) {
        // The program ends on this error; leave no handle behind for a caller that carries on.
        if (state.handle >= 0)
            ::close(state.handle);
        state.handle = -1;
        throw;
    }
    state.open = true;
}

void CloseTrackFile()
{
    TrackFileState &state = State();
    if (!state.open)
        return;
    state.open = false;
    CloseHandle();
}

void ReopenTrackFile()
{
    OpenHandle(0);
    State().open = true;
    CountRecords();
    EnsureOneTrack();
}

void CreateEmptyTrackFile()
{
    OpenHandle(O_CREAT | O_TRUNC);
    State().open = true;
    State().count = 0;
}

bool CreateTrackFileIfMissing()
{
    const bool created = CreateOrOpenHandle();
    State().open = true;
    State().count = 0;
    if (!created)
        CountRecords();
    return created;
}

void ReadTrack(std::int32_t Index, TTrackRec &Rec)
{
    const int handle = OpenHandleOrThrow();
    if (Index < 0)
        throw EInOutError(EInOutError::EndOfFile);
    TTrackRec read;
    auto *bytes = reinterpret_cast<char *>(&read);
    std::size_t done = 0;
    while (done < sizeof read) {
        const ssize_t got = ::pread(handle, bytes + done, sizeof read - done, RecordOffset(Index) + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowErrno();
        if (got == 0)
            throw EInOutError(EInOutError::EndOfFile);
        done += got;
    }
    Rec = read;
}

TTrackRec ReadTrack(std::int32_t Index)
{
    TTrackRec rec{};
    ReadTrack(Index, rec);
    return rec;
}

namespace {

// Writes the 336 bytes of Rec at record Index, whole or with an error.
void WriteRecord(int handle, std::int32_t Index, const TTrackRec &Rec)
{
    const auto *bytes = reinterpret_cast<const char *>(&Rec);
    std::size_t done = 0;
    while (done < sizeof Rec) {
        const ssize_t put = ::pwrite(handle, bytes + done, sizeof Rec - done, RecordOffset(Index) + done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            ThrowErrno();
        if (put == 0)
            throw EInOutError(EInOutError::DiskFull);
        done += put;
    }
}

} // namespace

std::int32_t WriteTrack(std::int32_t Index, const TTrackRec &Rec)
{
    const int handle = OpenHandleOrThrow();
    if (Index < 0 || Index > TrackCount())
        throw EInOutError(EInOutError::EndOfFile);
    if (Index < TrackCount()) {
        WriteRecord(handle, Index, Rec);
        CountRecords();
        return Index;
    }
    // An append goes after the last whole record as counted under the lock: another program may have
    // appended since this one last counted, and its record is kept.
    const RecordsLock lock(handle);
    CountRecords();
    const std::int32_t appended = TrackCount();
    WriteRecord(handle, appended, Rec);
    CountRecords();
    return appended;
}

namespace {

// Moves the bytes from offset `from` to the end of the file down to offset `to`, front to back, so that
// every byte is read before it is written over.
void MoveTailDown(int handle, off_t from, off_t to, off_t size)
{
    char block[64 * 1024];
    while (from < size) {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<off_t>(off_t(sizeof block), size - from));
        const ssize_t got = ::pread(handle, block, wanted, from);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowErrno();
        if (got == 0)
            throw EInOutError(EInOutError::EndOfFile);
        for (std::size_t done = 0; done < std::size_t(got);) {
            const ssize_t put = ::pwrite(handle, block + done, std::size_t(got) - done, to + off_t(done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                ThrowErrno();
            if (put == 0)
                throw EInOutError(EInOutError::DiskFull);
            done += std::size_t(put);
        }
        from += got;
        to += got;
    }
}

} // namespace

bool DeleteTrack(std::int32_t Index)
{
    const int handle = OpenHandleOrThrow();
    const RecordsLock lock(handle);
    CountRecords();
    if (Index < 0 || Index >= TrackCount())
        throw EInOutError(EInOutError::EndOfFile);
    if (TrackCount() <= 1)
        return false;
    struct stat info;
    if (::fstat(handle, &info) != 0)
        ThrowErrno();
    MoveTailDown(handle, RecordOffset(Index + 1), RecordOffset(Index), info.st_size);
    while (::ftruncate(handle, info.st_size - TrackRecordSize) != 0) {
        if (errno != EINTR)
            ThrowErrno();
    }
    CountRecords();
    return true;
}

} // namespace sk2
