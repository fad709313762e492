# Writes the reference exports of the installation check.
import os
U = "Undetermined"
def plate_calls():
    # well, sample, target, FAM Cq, VIC Cq
    return [
        ("A1","PKO","O","24.00","26.00"),("A2","PKO","O","24.20","26.10"),
        ("A3","PKO","KRAS ex2","31.00","26.20"),("A4","PKO","KRAS ex2","31.20","26.00"),
        ("A5","PKO","BRAF c.600","32.00","26.30"),("A6","PKO","BRAF c.600","32.20","26.10"),
        ("B1","NTC","O",U,"27.00"),("B2","NTC","KRAS ex2",U,"27.10"),("B3","NTC","BRAF c.600",U,"27.20"),
        ("C1","S1","O","25.00","26.50"),("C2","S1","O","25.00","26.40"),
        ("C3","S1","KRAS ex2","30.00","26.60"),("C4","S1","KRAS ex2","30.50","26.50"),
        ("C5","S1","BRAF c.600","34.00","26.70"),("C6","S1","BRAF c.600","34.50","26.60"),
        ("D1","S2","O","25.00","26.50"),("D2","S2","O","25.00","26.40"),
        ("D3","S2","KRAS ex2","33.50","26.60"),("D4","S2","KRAS ex2","34.00","26.50"),
        ("D5","S2","BRAF c.600",U,"26.70"),("D6","S2","BRAF c.600",U,"26.60"),
        ("E1","S3","O","25.00","26.50"),("E2","S3","O","25.00","26.40"),
        ("E3","S3","KRAS ex2","30.00","26.60"),("E4","S3","KRAS ex2","33.00","26.50"),
        ("F1","S4","O","34.00","26.50"),("F2","S4","O","34.00","26.40"),
        ("F3","S4","KRAS ex2","40.00","26.60"),
    ]
def base(extra_pko=(), ntc=None, samples=None, pko=None):
    pko = pko if pko is not None else [
        ("A1","PKO","O","24.00","26.00"),("A2","PKO","O","24.20","26.10"),
        ("A3","PKO","KRAS ex2","31.00","26.20"),("A4","PKO","KRAS ex2","31.20","26.00"),
        ("A5","PKO","BRAF c.600","32.00","26.30"),("A6","PKO","BRAF c.600","32.20","26.10")]
    ntc = ntc if ntc is not None else [("B1","NTC","O",U,"27.00"),("B2","NTC","KRAS ex2",U,"27.10"),("B3","NTC","BRAF c.600",U,"27.20")]
    samples = samples if samples is not None else [
        ("C1","S1","O","25.00","26.50"),("C2","S1","O","25.00","26.40"),
        ("C3","S1","KRAS ex2","30.00","26.60"),("C4","S1","KRAS ex2","30.50","26.50"),
        ("C5","S1","BRAF c.600","34.00","26.70")]
    return list(pko)+list(extra_pko)+list(ntc)+list(samples)

def abi(rows, name):
    out = ["* Block Type = 96well","* Experiment Name = reference "+name,"* Instrument Type = sds7500","","[Results]",
           "Well\tSample Name\tTarget Name\tTask\tReporter\tQuencher\tCт\tCт Mean"]
    for w,s,t,f,v in rows:
        out.append("\t".join([w,s,t,"UNKNOWN","FAM","NFQ-MGB",f,""]))
        out.append("\t".join([w,s,"IPC","UNKNOWN","VIC","NFQ-MGB",v,""]))
    open(name,"wb").write(("\r\n".join(out)+"\r\n").encode("utf-8"))

def cfx_well(w):
    return w[0]+"%02d"%int(w[1:])
def cfx(rows, name):
    out = [",Well,Fluor,Target,Content,Sample,Biological Set Name,Cq,Cq Mean"]
    i = 0
    for w,s,t,f,v in rows:
        for dye,tt,cq in (("FAM",t,f),("VIC","IPC",v)):
            out.append(",".join([str(i),cfx_well(w),dye,tt,"Unkn",s,"","" if cq==U else cq,""])); i+=1
    open(name,"wb").write(("\r\n".join(out)+"\r\n").encode("utf-8"))
def cfx_rus(rows, name, enc):
    out = ["Лунка,Флуор,Мишень,Содержимое,Проба,Cq"]
    for w,s,t,f,v in rows:
        for dye,tt,cq in (("FAM",t,f),("VIC","IPC",v)):
            out.append(",".join([cfx_well(w),dye,tt,"Unkn",s,"" if cq==U else cq]))
    open(name,"wb").write(("\r\n".join(out)+"\r\n").encode(enc))

calls = plate_calls()
abi(calls, "abi7500_calls.txt")
cfx(calls, "cfx96_calls.csv")
cfx_rus(calls, "cfx96_rus_utf8_calls.csv", "utf-8")
cfx_rus(calls, "cfx96_rus_cp1251_calls.csv", "cp1251")

# IPC: the PKO fails on BRAF, S1 on KRAS ex2, S2 on O; S3 is read.
abi(base(pko=[("A1","PKO","O","24.00","26.00"),("A2","PKO","O","24.20","26.10"),
              ("A3","PKO","KRAS ex2","31.00","26.20"),("A4","PKO","KRAS ex2","31.20","26.00"),
              ("A5","PKO","BRAF c.600","32.00",U),("A6","PKO","BRAF c.600","32.20","26.10")],
         samples=[("C1","S1","O","25.00","26.50"),("C2","S1","O","25.00","26.40"),
                  ("C3","S1","KRAS ex2","30.00","31.00"),("C4","S1","KRAS ex2","30.50","26.50"),
                  ("C5","S1","BRAF c.600","34.00","26.70"),
                  ("D1","S2","O","25.00","35.00"),("D2","S2","O","25.00","26.40"),
                  ("D3","S2","KRAS ex2","33.50","26.60"),("D4","S2","KRAS ex2","34.00","26.50"),
                  ("D5","S2","BRAF c.600","34.00","26.70"),
                  ("E1","S3","O","25.00","26.50"),("E2","S3","O","25.00","26.40"),
                  ("E3","S3","KRAS ex2","33.50","26.60"),("E4","S3","KRAS ex2","34.00","26.50"),
                  ("E5","S3","BRAF c.600","34.00","26.70")]), "ipc_warnings.txt")
# IPC: the NTC fails on O.
abi(base(ntc=[("B1","NTC","O",U,U),("B2","NTC","KRAS ex2",U,"27.10"),("B3","NTC","BRAF c.600",U,"27.20")]), "ipc_ntc_o.txt")
# NTC amplifies O.
abi(base(ntc=[("B1","NTC","O","38.00","27.00"),("B2","NTC","KRAS ex2",U,"27.10"),("B3","NTC","BRAF c.600",U,"27.20")]), "ntc_o.txt")
# NTC amplifies BRAF at exactly 45.
abi(base(ntc=[("B1","NTC","O",U,"27.00"),("B2","NTC","KRAS ex2",U,"27.10"),("B3","NTC","BRAF c.600","45.00","27.20")]), "ntc_braf.txt")
# No PKO of O, and none of BRAF.
abi(base(pko=[("A3","PKO","KRAS ex2","31.00","26.20"),("A4","PKO","KRAS ex2","31.20","26.00")]), "pko_no_o.txt")
# PKO out of range on BRAF (dCq 14.1) and spread too far on KRAS ex3 (2.2).
abi(base(pko=[("A1","PKO","O","24.00","26.00"),("A2","PKO","O","24.20","26.10"),
              ("A3","PKO","KRAS ex2","31.00","26.20"),("A4","PKO","KRAS ex2","31.20","26.00"),
              ("A5","PKO","BRAF c.600","38.20","26.30"),("A6","PKO","BRAF c.600","38.20","26.10"),
              ("A7","PKO","KRAS ex3","30.00","26.30"),("A8","PKO","KRAS ex3","32.20","26.10")],
         ntc=[("B1","NTC","O",U,"27.00"),("B2","NTC","KRAS ex2",U,"27.10"),("B3","NTC","BRAF c.600",U,"27.20"),("B4","NTC","KRAS ex3",U,"27.20")],
         samples=[("C1","S1","O","25.00","26.50"),("C2","S1","O","25.00","26.40"),
                  ("C3","S1","KRAS ex2","30.00","26.60"),("C4","S1","KRAS ex2","30.50","26.50"),
                  ("C5","S1","BRAF c.600","34.00","26.70"),("C6","S1","KRAS ex3","34.00","26.70")]), "pko_range.txt")
# PKO mean Cq of O above 30.
abi(base(pko=[("A1","PKO","O","30.00","26.00"),("A2","PKO","O","30.40","26.10"),
              ("A3","PKO","KRAS ex2","37.00","26.20"),("A4","PKO","KRAS ex2","37.20","26.00")],
         ntc=[("B1","NTC","O",U,"27.00"),("B2","NTC","KRAS ex2",U,"27.10")],
         samples=[("C1","S1","O","25.00","26.50"),("C2","S1","O","25.00","26.40"),
                  ("C3","S1","KRAS ex2","30.00","26.60")]), "pko_o_late.txt")
# PKO replicates of O 1.01 apart.
abi(base(pko=[("A1","PKO","O","24.00","26.00"),("A2","PKO","O","25.01","26.10"),
              ("A3","PKO","KRAS ex2","31.00","26.20"),("A4","PKO","KRAS ex2","31.20","26.00")],
         ntc=[("B1","NTC","O",U,"27.00"),("B2","NTC","KRAS ex2",U,"27.10")],
         samples=[("C1","S1","O","25.00","26.50"),("C2","S1","O","25.00","26.40"),
                  ("C3","S1","KRAS ex2","30.00","26.60")]), "pko_o_spread.txt")
# PKO without replicates, no NTC at all.
abi(base(pko=[("A1","PKO","O","24.00","26.00"),("A3","PKO","KRAS ex2","31.00","26.20")], ntc=[],
         samples=[("C1","S1","O","25.00","26.50"),("C2","S1","O","25.00","26.40"),
                  ("C3","S1","KRAS ex2","30.00","26.60"),("C4","S1","KRAS ex2","30.50","26.50")]), "pko_single_no_ntc.txt")
# The NTC amplifies the only research target.
abi(base(pko=[("A1","PKO","O","24.00","26.00"),("A2","PKO","O","24.20","26.10"),
              ("A3","PKO","KRAS ex2","31.00","26.20"),("A4","PKO","KRAS ex2","31.20","26.00")],
         ntc=[("B1","NTC","O",U,"27.00"),("B2","NTC","KRAS ex2","35.00","27.10")],
         samples=[("C1","S1","O","25.00","26.50"),("C2","S1","O","25.00","26.40"),
                  ("C3","S1","KRAS ex2","30.00","26.60")]), "no_target_left.txt")
# Not an export at all.
open("refused.txt","wb").write("Отчёт о запуске\r\nЛунка;Проба;Результат\r\nA1;PKO;24,0\r\n".encode("utf-8"))
