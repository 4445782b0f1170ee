#pragma once
// The line printer: a file that print jobs are appended to, or a command
// that each job is piped into ("|lp"). Lines end in CR LF; a page eject is
// a form feed on a line of its own. A target ending in ".pdf" is a PDF
// document instead, holding every job of the run; one ending in ".xlsx" a
// workbook with a sheet of values per job; one ending in ".csv" the table
// of each job in a file of its own (NAME.csv, NAME-2.csv, ...).
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/fault.h"
#include "platform/printing/pdf.h"

namespace pw {

class ErrorOutput;
class FileReplacement;

// A job's table as a CSV printer writes it: its column heads, then its
// rows, numbers as the text shows them without "$" or padding.
std::string csvTable(const doc::Document& d);

class Printer {
public:
    static constexpr const char* kDefaultTarget = "PRINTER.TXT";

    // A file path, or "|" and a command run by /bin/sh -c.
    explicit Printer(std::string target = kDefaultTarget);
    enum class Kind { File, Command, Pdf, Workbook, Csv };
    // By the target's ending, in any case: ".pdf", ".xlsx", ".csv".
    static Kind kindOf(std::string_view target);
    // True for a target written as a PDF document ("REPORT.pdf").
    static bool isPdf(std::string_view target) { return kindOf(target) == Kind::Pdf; }
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Ends any job in progress quietly, then prints to the new target.
    void setTarget(std::string target);
    const std::string& target() const { return target_; }
    // How long a pipe or device may refuse data (or a command take to
    // finish after its job) before the printer counts as timed out.
    void setTimeout(std::chrono::milliseconds t) { timeout_ = t; }
    // The page size of a PDF document; a text file or command has none.
    void setPaper(Paper p) { paper_ = p; }
    // The document writer program (PDF and workbook): pennywit-pdf from
    // the calculator's own folder (findCompanion) unless set.
    void setPdfWriter(std::string path) { pdfWriter_ = std::move(path); }
    // Whether a PDF gets a page of charts after each report with a table
    // over the years (it does unless told); its text pages are the same
    // either way.
    void setCharts(bool charts) { charts_ = charts; }

    // The first line of a job opens the printer. Each line is handed over
    // before the call returns, so a failure shows at the line that failed;
    // unless the output is buffered. Text is written in UTF-8, each code
    // page character as the screen shows it.
    // Faults: DeviceFault (cannot open, write refused), OutOfPaper (device
    // full), DeviceTimeout (command gone, stalled or failed). After an
    // error the job is over; the next line starts a new one.
    void printLine(std::string_view text);
    void eject();
    // Lines gathered and handed over a page at a time (at each eject), or
    // per 64 KiB, and at the end of the job: one write for many lines. A
    // failure then shows at the end of the page it happened on.
    void setBuffered(bool on) { buffered_ = on; }
    // Hands over what is gathered; before any wait of the caller's.
    void flush();
    // Where the values of the job go, for a target that keeps them (a
    // workbook, CSV, a PDF with charts); null for the others, which get the
    // lines only. The
    // first use opens the job as a line does.
    doc::Stream* values();

    // End of job: the file is closed; a command must first have read all
    // of the job, then gets end of input and is waited for; a command that
    // ended early, or a failing exit status, is a DeviceTimeout.
    // A document (PDF, workbook, CSV file) is made only here: the jobs so
    // far, this one last, replace the file whole (nothing of it is touched
    // before), so it is complete after every job. It fails as a file does:
    // DeviceFault, or OutOfPaper when the device is full. A failed job is
    // not in the document.
    void close();
    // End of job without reporting anything (error screens, shutdown). An
    // unfinished job stays out of a document; a restart prints it whole.
    void discard() noexcept;

    bool jobOpen() const { return fd_ >= 0 || docJob_ != nullptr; }
    // Jobs that ended well in this run (on any target).
    int jobsPrinted() const { return printed_; }
    // Where they went, as one line for the user ("3 reports printed to
    // PRINTER.TXT"); empty when none was printed.
    std::string summary() const;
    // Why the job that failed last failed, for the printer-error screen:
    // the first line a command wrote to its error output (lp's own
    // reason), or what kept a document from being written; or empty.
    const std::string& complaint() const { return complaint_; }

private:
    void openJob();
    // Data of the job: gathered when buffered, else written at once.
    void put(std::string_view data);
    void send(std::string_view data);
    [[noreturn]] void failJob(Fault kind, const std::string& why, bool stalled);
    // Waits until a command has read everything sent; DeviceTimeout otherwise.
    void awaitTaken();
    // A termination request ends the job at once and unwinds (Terminate).
    void endIfTerminating();
    // Closes the job; returns the reason when a command ended badly. A
    // failed job (or a reason) keeps what the command said (complaint).
    std::string endJob(bool kill, bool failed = false);

    bool document() const { return kind_ == Kind::Pdf || kind_ == Kind::Workbook || kind_ == Kind::Csv; }
    void openDocJob();
    void closeDocJob();
    // The CSV file of job k of the run (from 0): NAME.csv, then NAME-2.csv
    // and on.
    std::string csvName(int k) const;
    // Adds the job to the run's records, then has the writer make the
    // document of them all.
    void writeRunDocument(FileReplacement& file);
    // This job's records after those of the finished jobs.
    void storeRecords();
    [[noreturn]] void docFailure(const std::string& target, int e, const std::string& why);

    std::string target_;
    std::chrono::milliseconds timeout_{10000};
    int fd_ = -1;
    off_t jobStart_ = -1;        // a file's size when the job began
    pid_t child_ = -1;
    std::unique_ptr<ErrorOutput> errors_;  // the command's error output
    bool onePage_ = false;       // the pipe holds one page (awaitTaken)
    bool lineEndOwed_ = false;   // a form feed's line end, sent if more follows
    static constexpr size_t kBufferBytes = 65536;
    bool buffered_ = false;
    std::string pending_;        // gathered, not yet handed over
    std::string complaint_;

    // A document target: the job being printed, with the file it will
    // replace the document through. The finished jobs of the run are in
    // the records file, not in memory: the document writer reads them all
    // from there for each document it makes.
    Kind kind_ = Kind::File;
    Paper paper_ = Paper::Letter;
    std::string pdfWriter_;
    bool charts_ = true;
    doc::Stream job_;
    std::unique_ptr<FileReplacement> docJob_;
    int records_ = -1;
    std::string recordsDir_;  // the folder the records file is in
    off_t recordsSize_ = 0;
    // What the writer has drawn of the finished jobs, so it draws each
    // job once.
    int kept_ = -1;
    off_t keptSize_ = 0;
    int csvFiles_ = 0;  // CSV files written in this run
    int printed_ = 0;
};

}  // namespace pw
